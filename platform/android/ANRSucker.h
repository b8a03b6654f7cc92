#pragma once
// The Android class "ANRSucker" that the game starts through its bridge (static
// "create", then "start", nothing read back). Here it is an application-not-responding
// watchdog: once started it listens to the current engine's finished frames and writes
// an error to the monetization log when the main loop has not finished a frame for
// 5 s (the stall's length included); the game goes on untouched.

#include <memory>

#include "platform/android/AnrWatchdog.h"

namespace android {

class ANRSucker {
 public:
  static void create();  // makes the watchdog once (none where there are no threads)
  static void start();   // starts it and hooks the current engine's frames; idempotent

  // Not part of the Android class: the desktop's shutdown and tests.
  static void stop();
  // Not part of the Android class either: the app went to the background or came back
  // (no frames are expected meanwhile). Does nothing before create.
  static void pause(bool paused);
  // The settings of the next create (tests: a short threshold, a fake clock).
  static void SetSettings(AnrWatchdog::Settings settings);
  // The watchdog, or null before create.
  static AnrWatchdog* watchdog();
  // Stops and forgets the watchdog and the settings (test isolation).
  static void Reset();
};

}  // namespace android
