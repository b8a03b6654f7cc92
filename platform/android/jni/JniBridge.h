#pragma once
// The game's bridge to the phone's Java classes, through JNI: toasts with the current
// activity, the Wi-Fi network picker, the device library's log and advertising id, and
// the ANR watchdog "ANRSucker". It makes only the calls these features need.
//
// Every class, method and field is looked up once, when the bridge is made; a class or
// member that is missing then switches off only its own calls (one line in the failure
// log). Each call may come from any thread: one that the Java VM does not know is
// attached for the call and detached after it, and every local reference is released
// before the call returns. A Java exception never stays pending: it is cleared, written
// to the failure log as one line, and the call takes its failure path (the toast is
// dropped, the picker reports that it did not open, the id is absent, a log line goes to
// the failure log instead).

#include <jni.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace android::jni {

// The app's own Java classes that the bridge calls, as JNI names.
struct JniNames {
  // The engine's Android player class: its static field "currentActivity" holds the
  // activity on screen, or null while there is none.
  std::string playerClass = "com/tallbeam/salon/SalonActivity";
  std::string anrClass = "ANRSucker";
};

class JniBridge {
 public:
  using Names = JniNames;
  enum class Level { Message, Warning, Error };

  // Looks the classes up on the calling thread. On a phone that must be a thread started
  // from Java (the game's main thread): a thread attached from native code sees only
  // the system's classes, not the app's.
  explicit JniBridge(JavaVM* vm, const Names& names = {});
  ~JniBridge();  // releases the class references
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  [[nodiscard]] bool HasActivity() const;
  // Toast.makeText(activity, text, LENGTH_LONG or LENGTH_SHORT).show(). False when the
  // toast was dropped: no activity (no log line), or a Java error.
  bool ShowToast(const std::string& text, bool isLong) const;
  // activity.startActivity(new Intent().setAction(WifiManager.ACTION_PICK_WIFI_NETWORK)).
  // False when the picker did not open: no activity (no log line), or a Java error.
  bool OpenWifiPicker() const;
  // TBMonetization.logMessage / logWarning / logError(text); a line the library cannot
  // take goes to the failure log, so that it is not lost.
  void Log(Level level, const std::string& text) const;
  // TBMonetization.getAdvertisingId(activity); absent without an activity, for a null
  // answer or on a Java error.
  [[nodiscard]] std::optional<std::string> AdvertisingId() const;
  // ANRSucker.create() and ANRSucker.start(); false on a Java error.
  bool AnrCreate() const;
  bool AnrStart() const;

  // The process's bridge, which the Android classes of the phone's build go through.
  // Install once at start-up, on the game's main thread; a later Install is refused with
  // a line in the failure log. The bridge then lives as long as the process.
  static void Install(JavaVM* vm, const Names& names = {});
  static const JniBridge* Current();

  // Where the bridge's own lines go: standard error by default (logcat on a phone). The
  // sink runs under the log's lock, so it must not call the bridge.
  using Sink = std::function<void(const std::string& line)>;
  static void SetFailureLog(Sink sink);  // empty: the default
  static void Fail(const std::string& line);

 private:
  struct Ids;
  // Clears the pending exception, if any, and reports `what` with its description.
  bool Failed(JNIEnv* env, const char* what) const;
  [[nodiscard]] std::string DescribeAndClear(JNIEnv* env) const;
  // A local reference to the current activity, or null (none, or a Java error: logged).
  jobject Activity(JNIEnv* env, const char* forWhat) const;

  JavaVM* vm_;
  std::unique_ptr<Ids> ids_;
};

}  // namespace android::jni
