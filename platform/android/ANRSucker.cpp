#include "platform/android/ANRSucker.h"

#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Threads.h"

namespace android {
namespace {

struct State {
  std::mutex mutex;
  AnrWatchdog::Settings settings;
  std::unique_ptr<AnrWatchdog> watchdog;
  eng::ScopedConnection frames;  // main thread only
};

// Never destroyed: the watchdog's thread must not outlive the statics it logs through.
// The game stops it when its main loop ends (ANROperation).
State& S() {
  static auto* s = new State();
  return *s;
}

}  // namespace

void ANRSucker::create() {
  // The watchdog is a thread of its own; without threads (a browser page) there is
  // none, and a page that stops answering is the browser's to report.
  if (!eng::threads::Available()) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.watchdog) s.watchdog = std::make_unique<AnrWatchdog>(s.settings);
}

void ANRSucker::start() {
  State& s = S();
  AnrWatchdog* dog = nullptr;
  {
    std::lock_guard lock(s.mutex);
    dog = s.watchdog.get();
  }
  if (dog == nullptr) return;  // as on the phone: start before create does nothing
  dog->Start();
  if (eng::Engine* engine = eng::Engine::CurrentOrNull()) {
    s.frames = engine->frameFinished.Connect([dog] { dog->FrameFinished(); });
  }
}

void ANRSucker::stop() {
  State& s = S();
  s.frames.Disconnect();
  std::lock_guard lock(s.mutex);
  if (s.watchdog) s.watchdog->Stop();
}

void ANRSucker::pause(bool paused) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.watchdog) s.watchdog->SetPaused(paused);
}

void ANRSucker::SetSettings(AnrWatchdog::Settings settings) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.settings = std::move(settings);
}

AnrWatchdog* ANRSucker::watchdog() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.watchdog.get();
}

void ANRSucker::Reset() {
  State& s = S();
  s.frames.Disconnect();
  std::unique_ptr<AnrWatchdog> old;
  {
    std::lock_guard lock(s.mutex);
    old = std::move(s.watchdog);
    s.settings = {};
  }
  old.reset();  // joins outside the lock
}

}  // namespace android
