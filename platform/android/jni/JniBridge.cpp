/*
 * Looks up the Java classes, methods and fields once, when the bridge is made, and serves toasts,
 * the Wi-Fi picker, logging, the advertising id and the ANR calls from those ids. A call first
 * tests its group's flag, then gets a JNIEnv for its thread through ThreadEnv, and checks for a
 * Java exception before going on, because JNI forbids most calls while one is pending. Exceptions
 * are cleared and become a line for Fail, and the caller sees false or an empty result. Install
 * publishes one bridge for the whole process, which Current hands out.
 */
#include "platform/android/jni/JniBridge.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/ThreadEnv.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace android::jni {
namespace {

constexpr const char* kTag = "Android bridge: ";

struct FailureLog {
  std::mutex mutex;
  JniBridge::Sink sink;
};
// Never destroyed, so a failure reported while statics are being torn down still finds a live
// mutex and sink.
FailureLog& TheFailureLog() {
  static auto* log = new FailureLog();
  return *log;
}

// Atomic so that any thread can read it without a lock; null until Install has stored a finished
// bridge.
std::atomic<const JniBridge*> g_current{nullptr};
std::once_flag g_installed;

// One group of lookups: the first miss is reported, and the group stays switched off.
class Lookup {
 public:
  Lookup(JNIEnv* env, std::string what) : env_(env), what_(std::move(what)) {}

  jclass Class(const char* name) {
    // FindClass searches with the class loader of the calling Java method. A thread attached from
    // native code has no such method and finds system classes only, so the app's own classes need
    // a bridge made on a thread that came from Java.
    jclass local = env_->FindClass(name);
    if (local == nullptr) {
      Miss(std::string("class ") + name);
      return nullptr;
    }
    // Kept for the process: the lookup is not repeated per call.
    auto global = static_cast<jclass>(env_->NewGlobalRef(local));
    // The global reference also keeps the class loaded, and method and field ids stay valid only
    // while it is.
    env_->DeleteLocalRef(local);
    if (global == nullptr) Miss(std::string("a reference to ") + name);
    return global;
  }
  jmethodID Method(jclass cls, const char* name, const char* sig, bool isStatic) {
    // After a miss the rest of the group's ids stay null, which is harmless only because callers
    // test the group's flag before using them.
    if (cls == nullptr || !ok_) return nullptr;
    jmethodID id = isStatic ? env_->GetStaticMethodID(cls, name, sig) : env_->GetMethodID(cls, name, sig);
    if (id == nullptr) Miss(std::string("method ") + name + sig);
    return id;
  }
  // Finds static fields only; an instance field would count as a miss.
  jfieldID Field(jclass cls, const char* name, const char* sig) {
    if (cls == nullptr || !ok_) return nullptr;
    jfieldID id = env_->GetStaticFieldID(cls, name, sig);
    if (id == nullptr) Miss(std::string("field ") + name);
    return id;
  }
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  void Miss(const std::string& thing) {
    // The lookup's NoClassDefFoundError or NoSuch...Error: its text names the same thing.
    env_->ExceptionClear();
    // Only the first miss is reported, but the exception is cleared on each one: Class still runs
    // in a group that is switched off, and FindClass must not be called with an exception pending.
    if (ok_) JniBridge::Fail(std::string(kTag) + thing + " not found: " + what_ + " is switched off");
    ok_ = false;
  }

  JNIEnv* env_;
  std::string what_;
  bool ok_ = true;
};

}  // namespace

// The jclass members are global references owned by the bridge, so a class added here must also
// join the destructor's list. Method and field ids are plain handles with nothing to release. Any
// of them may be null if its group's flag is false.
struct JniBridge::Ids {
  jclass throwable = nullptr;
  jmethodID throwableToString = nullptr;

  jclass player = nullptr;
  jfieldID currentActivity = nullptr;

  jclass activity = nullptr;
  jmethodID startActivity = nullptr;
  jclass intent = nullptr;
  jmethodID intentInit = nullptr;
  jmethodID setAction = nullptr;
  jclass wifiManager = nullptr;
  jfieldID pickWifiNetwork = nullptr;

  jclass toast = nullptr;
  jmethodID makeText = nullptr;
  jmethodID show = nullptr;
  jfieldID lengthShort = nullptr;
  jfieldID lengthLong = nullptr;

  jclass device = nullptr;
  jmethodID logMessage = nullptr;
  jmethodID logWarning = nullptr;
  jmethodID logError = nullptr;
  jmethodID getAdvertisingId = nullptr;

  jclass anr = nullptr;
  jmethodID anrCreate = nullptr;
  jmethodID anrStart = nullptr;

  // Whether each group was found whole.
  bool playerOk = false;
  bool wifiOk = false;
  bool toastOk = false;
  bool deviceOk = false;
  bool anrOk = false;
};

JniBridge::JniBridge(JavaVM* vm, const Names& names) : vm_(vm), ids_(std::make_unique<Ids>()) {
  ThreadEnv env(vm_);
  // Without a JNIEnv every flag keeps its false default, so the bridge exists but each group is
  // off.
  if (!env) {
    Fail(std::string(kTag) + "not started: " + env.error());
    return;
  }
  Ids& d = *ids_;
  {
    // Each group has a Lookup of its own, so a miss in one leaves the others working. This one has
    // no flag: DescribeAndClear tests the method id itself.
    Lookup l(env.get(), "describing Java errors");
    d.throwable = l.Class("java/lang/Throwable");
    d.throwableToString = l.Method(d.throwable, "toString", "()Ljava/lang/String;", false);
  }
  {
    Lookup l(env.get(), "the current activity (toasts, the Wi-Fi picker, the advertising id)");
    d.player = l.Class(names.playerClass.c_str());
    d.currentActivity = l.Field(d.player, "currentActivity", "Landroid/app/Activity;");
    d.playerOk = l.ok();
  }
  {
    Lookup l(env.get(), "the toast");
    d.toast = l.Class("android/widget/Toast");
    d.makeText = l.Method(d.toast, "makeText",
                          "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;", true);
    d.show = l.Method(d.toast, "show", "()V", false);
    d.lengthShort = l.Field(d.toast, "LENGTH_SHORT", "I");
    d.lengthLong = l.Field(d.toast, "LENGTH_LONG", "I");
    d.toastOk = l.ok();
  }
  {
    Lookup l(env.get(), "the Wi-Fi picker");
    d.activity = l.Class("android/app/Activity");
    d.startActivity = l.Method(d.activity, "startActivity", "(Landroid/content/Intent;)V", false);
    d.intent = l.Class("android/content/Intent");
    // JNI names a constructor <init> and gives it the return type void.
    d.intentInit = l.Method(d.intent, "<init>", "()V", false);
    d.setAction = l.Method(d.intent, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;", false);
    d.wifiManager = l.Class("android/net/wifi/WifiManager");
    d.pickWifiNetwork = l.Field(d.wifiManager, "ACTION_PICK_WIFI_NETWORK", "Ljava/lang/String;");
    d.wifiOk = l.ok();
  }
  {
    Lookup l(env.get(), "the device library (its log and the advertising id)");
    d.device = l.Class("com/tallbeam/device/TBMonetization");
    d.logMessage = l.Method(d.device, "logMessage", "(Ljava/lang/String;)V", true);
    d.logWarning = l.Method(d.device, "logWarning", "(Ljava/lang/String;)V", true);
    d.logError = l.Method(d.device, "logError", "(Ljava/lang/String;)V", true);
    d.getAdvertisingId = l.Method(d.device, "getAdvertisingId", "(Landroid/app/Activity;)Ljava/lang/String;", true);
    d.deviceOk = l.ok();
  }
  {
    Lookup l(env.get(), "the ANR watchdog");
    d.anr = l.Class(names.anrClass.c_str());
    d.anrCreate = l.Method(d.anr, "create", "()V", true);
    d.anrStart = l.Method(d.anr, "start", "()V", true);
    d.anrOk = l.ok();
  }
}

// Deleting global references needs a JNIEnv; when the thread can't get one they are left as they
// are. The bridge made by Install never comes here.
JniBridge::~JniBridge() {
  ThreadEnv env(vm_);
  if (!env) return;
  Ids& d = *ids_;
  for (jclass c : {d.throwable, d.player, d.toast, d.activity, d.intent, d.wifiManager, d.device, d.anr}) {
    if (c != nullptr) env->DeleteGlobalRef(c);
  }
}

// The error is fetched before it is cleared, and cleared before toString is called, since Java
// methods may not be called with an exception pending. toString can throw as well, hence the
// second check.
std::string JniBridge::DescribeAndClear(JNIEnv* env) const {
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  if (error == nullptr || ids_->throwableToString == nullptr) return "a Java error";
  auto text = static_cast<jstring>(env->CallObjectMethod(error, ids_->throwableToString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "a Java error that could not be described";
  }
  return text == nullptr ? "a Java error" : ToUtf8(env, text);
}

// Goes after each JNI call that can throw. True means the exception has been reported and cleared,
// and the caller should give up, as the call's result is not usable.
bool JniBridge::Failed(JNIEnv* env, const char* what) const {
  if (!env->ExceptionCheck()) return false;
  Fail(std::string(kTag) + what + " failed: " + DescribeAndClear(env));
  return true;
}

// Null has three causes: the player class was not found, the read threw (reported here), or there
// is simply no activity now, which is not reported. The toast, Wi-Fi and device flags do not cover
// the player class, so their callers must test this result too. The result is a local reference,
// to be used on this thread and not stored.
jobject JniBridge::Activity(JNIEnv* env, const char* forWhat) const {
  if (!ids_->playerOk) return nullptr;  // reported when the bridge was made
  // Read afresh each time: the activity changes as the app is left and resumed.
  jobject activity = env->GetStaticObjectField(ids_->player, ids_->currentActivity);
  if (env->ExceptionCheck()) {
    Fail(std::string(kTag) + "reading currentActivity for " + forWhat + " failed: " + DescribeAndClear(env));
    return nullptr;
  }
  return activity;
}

bool JniBridge::HasActivity() const {
  ThreadEnv env(vm_);
  if (!env) return false;
  return Activity(env.get(), "the activity check") != nullptr;
}

// True means that Toast.show returned without an exception, not that the toast was seen. Android
// throws when a toast is made on a thread without a Looper, and that ends here as a reported
// false.
bool JniBridge::ShowToast(const std::string& text, bool isLong) const {
  const Ids& d = *ids_;
  if (!d.toastOk) return false;  // reported when the bridge was made
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + "toast dropped: " + env.error());
    return false;
  }
  jobject activity = Activity(env.get(), "a toast");
  if (activity == nullptr) return false;
  jint duration = env->GetStaticIntField(d.toast, isLong ? d.lengthLong : d.lengthShort);
  if (Failed(env.get(), "reading the toast's duration")) return false;
  jstring message = NewJavaString(env.get(), text);
  if (Failed(env.get(), "making the toast's text")) return false;
  jobject toast = env->CallStaticObjectMethod(d.toast, d.makeText, activity, message, duration);
  if (Failed(env.get(), "Toast.makeText")) return false;
  // Calling a method on a null object would bring down the VM rather than raise an exception to
  // check.
  if (toast == nullptr) {
    Fail(std::string(kTag) + "Toast.makeText gave no toast");
    return false;
  }
  env->CallVoidMethod(toast, d.show);
  return !Failed(env.get(), "Toast.show");
}

bool JniBridge::OpenWifiPicker() const {
  const Ids& d = *ids_;
  if (!d.wifiOk) return false;
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + "the Wi-Fi picker did not open: " + env.error());
    return false;
  }
  jobject activity = Activity(env.get(), "the Wi-Fi picker");
  if (activity == nullptr) return false;
  jobject action = env->GetStaticObjectField(d.wifiManager, d.pickWifiNetwork);
  if (Failed(env.get(), "reading WifiManager.ACTION_PICK_WIFI_NETWORK")) return false;
  jobject intent = env->NewObject(d.intent, d.intentInit);
  if (Failed(env.get(), "new Intent()")) return false;
  // setAction returns the intent itself, so its result can be dropped.
  env->CallObjectMethod(intent, d.setAction, action);
  if (Failed(env.get(), "Intent.setAction")) return false;
  env->CallVoidMethod(activity, d.startActivity, intent);
  // If no activity handles the picker, startActivity throws ActivityNotFoundException, which is
  // reported here and gives false.
  return !Failed(env.get(), "Activity.startActivity");
}

// The text is not lost when Java can't take it: each failure path passes it to Fail with its level
// letter. A warning "x" without the device library becomes "Android bridge: no device library for
// logWarning: W x".
void JniBridge::Log(Level level, const std::string& text) const {
  const char* name = level == Level::Warning ? "logWarning" : level == Level::Error ? "logError" : "logMessage";
  const char* letter = level == Level::Warning ? "W " : level == Level::Error ? "E " : "I ";
  const Ids& d = *ids_;
  if (!d.deviceOk) {
    Fail(std::string(kTag) + "no device library for " + name + ": " + letter + text);
    return;
  }
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + env.error() + " for " + name + ": " + letter + text);
    return;
  }
  jmethodID method = level == Level::Warning ? d.logWarning : level == Level::Error ? d.logError : d.logMessage;
  jstring message = NewJavaString(env.get(), text);
  // If making the string threw, the call is skipped and the check below reports that exception;
  // otherwise the same check covers the call.
  if (!env->ExceptionCheck()) env->CallStaticVoidMethod(d.device, method, message);
  if (env->ExceptionCheck()) {
    Fail(std::string(kTag) + "TBMonetization." + name + " failed (" + DescribeAndClear(env.get()) + "): " + letter +
         text);
  }
}

// An empty optional stands for every failure and also for a null id from Java, which is not
// reported. An empty string from Java is passed on as a value.
std::optional<std::string> JniBridge::AdvertisingId() const {
  const Ids& d = *ids_;
  if (!d.deviceOk) return std::nullopt;
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + "no advertising id: " + env.error());
    return std::nullopt;
  }
  jobject activity = Activity(env.get(), "the advertising id");
  if (activity == nullptr) return std::nullopt;
  auto id = static_cast<jstring>(env->CallStaticObjectMethod(d.device, d.getAdvertisingId, activity));
  if (Failed(env.get(), "TBMonetization.getAdvertisingId")) return std::nullopt;
  if (id == nullptr) return std::nullopt;
  return ToUtf8(env.get(), id);
}

// True means that the Java method returned without an exception. The bridge does not enforce that
// AnrCreate comes before AnrStart; that order is the caller's.
bool JniBridge::AnrCreate() const {
  if (!ids_->anrOk) return false;
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + "ANRSucker.create skipped: " + env.error());
    return false;
  }
  env->CallStaticVoidMethod(ids_->anr, ids_->anrCreate);
  return !Failed(env.get(), "ANRSucker.create");
}

bool JniBridge::AnrStart() const {
  if (!ids_->anrOk) return false;
  ThreadEnv env(vm_);
  if (!env) {
    Fail(std::string(kTag) + "ANRSucker.start skipped: " + env.error());
    return false;
  }
  env->CallStaticVoidMethod(ids_->anr, ids_->anrStart);
  return !Failed(env.get(), "ANRSucker.start");
}

// The first call wins, even if its bridge came up with every group off; later names are ignored. A
// call made at the same time waits in call_once until the bridge is stored, and then finds its own
// first still false.
void JniBridge::Install(JavaVM* vm, const Names& names) {
  bool first = false;
  std::call_once(g_installed, [&] {
    first = true;
    // Stored only after the constructor has returned, so Current gives either null or a complete
    // bridge.
    g_current.store(new JniBridge(vm, names));  // lives as long as the process
  });
  if (!first) Fail(std::string(kTag) + "already installed: the second Install is ignored");
}

const JniBridge* JniBridge::Current() { return g_current.load(); }

// An empty sink brings back the default output in Fail.
void JniBridge::SetFailureLog(Sink sink) {
  FailureLog& log = TheFailureLog();
  std::lock_guard lock(log.mutex);
  log.sink = std::move(sink);
}

void JniBridge::Fail(const std::string& line) {
  FailureLog& log = TheFailureLog();
  std::lock_guard lock(log.mutex);
  if (log.sink) {
    // The sink runs with the mutex held, and the mutex is not recursive: a sink must not call
    // SetFailureLog, nor any bridge method that could itself end in Fail.
    log.sink(line);
    return;
  }
#ifdef __ANDROID__
  __android_log_write(ANDROID_LOG_WARN, "salon", line.c_str());
#else
  std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

}  // namespace android::jni
