// The phone's build of the Android classes that the game calls (Toast, the current
// activity and its intents, TBMonetization, ANRSucker): the same declarations as the
// desktop stand-ins beside them in platform/android, carried out by the installed JNI
// bridge. Their desktop-only members (the toast board, the log file and its lines, the
// watchdog's settings) do not exist here: what uses them is the desktop's.

#include <stdexcept>
#include <string>

#include "platform/android/ANRSucker.h"
#include "platform/android/Activity.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/Toast.h"
#include "platform/android/jni/JniBridge.h"

namespace android {
namespace {

const jni::JniBridge* TheBridge(const char* forWhat) {
  const jni::JniBridge* bridge = jni::JniBridge::Current();
  if (bridge == nullptr) jni::JniBridge::Fail(std::string("Android bridge: not installed: ") + forWhat + " skipped");
  return bridge;
}

// What the game holds for the activity: the Java object is read afresh from
// "currentActivity" on every call that needs it.
Activity& ActivityToken() {
  static auto* a = new Activity();
  return *a;
}

}  // namespace

Activity* CurrentActivity() {
  const jni::JniBridge* bridge = jni::JniBridge::Current();
  return bridge != nullptr && bridge->HasActivity() ? &ActivityToken() : nullptr;
}

void Activity::startActivity(const Intent& intent) {
  // The game starts no other activity; a new one needs its own bridge call.
  if (intent.action != WifiManager::ACTION_PICK_WIFI_NETWORK) {
    throw ActivityNotFoundException("No bridged activity handles Intent { act=" + intent.action + " }");
  }
  const jni::JniBridge* bridge = TheBridge("the Wi-Fi picker");
  if (bridge == nullptr || !bridge->OpenWifiPicker()) {
    throw ActivityNotFoundException("The Wi-Fi picker did not open");
  }
}

std::shared_ptr<Toast> Toast::makeText(Activity* context, std::string text, int duration) {
  if (context == nullptr) throw std::invalid_argument("Toast.makeText: no context");
  auto t = std::make_shared<Toast>();
  t->text_ = std::move(text);
  t->duration_ = duration;
  return t;
}

void Toast::show() {
  if (const jni::JniBridge* bridge = TheBridge("a toast")) bridge->ShowToast(text_, duration_ == LENGTH_LONG);
}

namespace {
void LogThrough(jni::JniBridge::Level level, const std::string& text) {
  if (const jni::JniBridge* bridge = jni::JniBridge::Current()) {
    bridge->Log(level, text);
    return;
  }
  const char* letter = level == jni::JniBridge::Level::Warning ? "W "
                       : level == jni::JniBridge::Level::Error ? "E "
                                                               : "I ";
  jni::JniBridge::Fail(std::string("Android bridge: not installed: ") + letter + text);
}
}  // namespace

void TBMonetization::logMessage(const std::string& text) { LogThrough(jni::JniBridge::Level::Message, text); }
void TBMonetization::logWarning(const std::string& text) { LogThrough(jni::JniBridge::Level::Warning, text); }
void TBMonetization::logError(const std::string& text) { LogThrough(jni::JniBridge::Level::Error, text); }

std::string TBMonetization::getAdvertisingId(Activity* activity) {
  if (activity == nullptr) throw std::invalid_argument("getAdvertisingId: no activity");
  const jni::JniBridge* bridge = TheBridge("the advertising id");
  std::optional<std::string> id = bridge != nullptr ? bridge->AdvertisingId() : std::nullopt;
  if (!id) throw std::runtime_error("getAdvertisingId: no id");
  return *id;
}

void ANRSucker::create() {
  if (const jni::JniBridge* bridge = TheBridge("ANRSucker.create")) bridge->AnrCreate();
}

void ANRSucker::start() {
  if (const jni::JniBridge* bridge = TheBridge("ANRSucker.start")) bridge->AnrStart();
}

// On the phone the Java class watches the app's main thread itself, through the app's
// lifecycle: the game has nothing to stop or pause.
void ANRSucker::stop() {}
void ANRSucker::pause(bool /*paused*/) {}

}  // namespace android
