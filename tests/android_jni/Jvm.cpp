/*
 * Runs one Java VM inside the test process and lets C++ tests steer and read the Java class
 * bridgetest/Calls. The first helper to need the VM starts it, and it then stays up for the rest
 * of the process. Each helper opens a Frame, looks up a static Java method by name and signature,
 * and calls it; the Frame's destructor turns a Java exception into a test failure. What the VM
 * prints collects separately in a locked buffer until TakeOutput empties it.
 */
#include "tests/android_jni/Jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/android/jni/JavaText.h"

namespace jvmtest {
namespace {

// The lock is needed because the VM may print from its own threads while a test takes the text.
struct Output {
  std::mutex mutex;
  std::string text;
};
// Allocated and never freed, so a VM thread that prints during process exit still finds a live
// buffer.
Output& TheOutput() {
  static auto* out = new Output();
  return *out;
}

extern "C" jint JNICALL CaptureJvmOutput(FILE* /*stream*/, const char* format, va_list args) {
  char buf[4096];
  // Text beyond 4095 characters is cut in the buffer, yet n is still the full length the format
  // needed.
  int n = std::vsnprintf(buf, sizeof buf, format, args);  // NOLINT(clang-analyzer-valist.Uninitialized): the VM's
  std::lock_guard lock(TheOutput().mutex);
  TheOutput().text += buf;
  return n;
}

struct TheJvm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
};

// The static's initialiser runs once, which matters as JNI allows one VM per process. The env it
// keeps belongs to the thread that made this first call, so the helpers must run on that thread.
TheJvm& Jvm() {
  static TheJvm jvm = [] {
    TheJvm j;
    std::string classPath = std::string("-Djava.class.path=") + SALON_STANDINS_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureJvmOutput)},
        // A small VM: a few stand-in classes, and many test processes side by side.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    // JNI_FALSE makes an unrecognised option fail the start instead of being ignored.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    void* env = nullptr;
    if (JNI_CreateJavaVM(&j.vm, &env, &args) != JNI_OK) {
      std::fprintf(stderr, "the Java VM did not start (class path %s)\n", SALON_STANDINS_JAR);
      std::abort();
    }
    j.env = static_cast<JNIEnv*>(env);
    return j;
  }();
  return jvm;
}

// A local frame for one helper; fails the test on a Java exception.
class Frame {
 public:
  Frame() : env_(MainEnv()) { env_->PushLocalFrame(16); }
  ~Frame() {
    if (env_->ExceptionCheck()) {
      env_->ExceptionDescribe();
      env_->ExceptionClear();
      ADD_FAILURE() << "a Java exception in a test helper";
    }
    env_->PopLocalFrame(nullptr);
  }
  JNIEnv* operator->() const { return env_; }
  [[nodiscard]] JNIEnv* get() const { return env_; }

 private:
  JNIEnv* env_;
};

jclass CallsClass(Frame& f) { return f->FindClass("bridgetest/Calls"); }

std::vector<std::u16string> StringArray(const char* method) {
  Frame f;
  jclass calls = CallsClass(f);
  jmethodID id = f->GetStaticMethodID(calls, method, "()[Ljava/lang/String;");
  auto array = static_cast<jobjectArray>(f->CallStaticObjectMethod(calls, id));
  std::vector<std::u16string> out;
  // With an exception pending, further JNI calls are not allowed; the empty result goes back and
  // the Frame reports the failure.
  if (f->ExceptionCheck() || array == nullptr) return out;
  jsize n = f->GetArrayLength(array);
  for (jsize i = 0; i < n; ++i) {
    auto s = static_cast<jstring>(f->GetObjectArrayElement(array, i));
    std::u16string units(static_cast<std::size_t>(f->GetStringLength(s)), u'\0');
    f->GetStringRegion(s, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    out.push_back(std::move(units));
    // Freed on each pass, so a long array does not outgrow the 16 references the Frame reserved.
    f->DeleteLocalRef(s);
  }
  return out;
}

std::vector<std::string> ToUtf8(const std::vector<std::u16string>& in) {
  std::vector<std::string> out;
  out.reserve(in.size());
  for (const auto& s : in) out.push_back(android::jni::Utf16ToUtf8(s));
  return out;
}

// Takes one or two arguments, since the else branch reads args[1]. Two give the signature
// (Ljava/lang/String;Ljava/lang/String;)V.
void CallWithStrings(const char* method, const std::vector<std::string>& args) {
  Frame f;
  jclass calls = CallsClass(f);
  std::string sig = "(";
  for (std::size_t i = 0; i < args.size(); ++i) sig += "Ljava/lang/String;";
  sig += ")V";
  jmethodID id = f->GetStaticMethodID(calls, method, sig.c_str());
  // Plain ASCII names and messages: the JVM's own UTF is enough here.
  if (args.size() == 1) {
    f->CallStaticVoidMethod(calls, id, f->NewStringUTF(args[0].c_str()));
  } else {
    f->CallStaticVoidMethod(calls, id, f->NewStringUTF(args[0].c_str()), f->NewStringUTF(args[1].c_str()));
  }
}

void CallWithFlag(const char* method, bool value) {
  Frame f;
  jclass calls = CallsClass(f);
  jmethodID id = f->GetStaticMethodID(calls, method, "(Z)V");
  f->CallStaticVoidMethod(calls, id, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}

}  // namespace

JavaVM* Vm() { return Jvm().vm; }
JNIEnv* MainEnv() { return Jvm().env; }

std::string TakeOutput() {
  // Starts the VM first, so that text printed during start-up is part of this result and not of a
  // later one.
  Jvm();
  std::lock_guard lock(TheOutput().mutex);
  std::string out;
  out.swap(TheOutput().text);
  return out;
}

void ResetCalls() {
  Frame f;
  jclass calls = CallsClass(f);
  f->CallStaticVoidMethod(calls, f->GetStaticMethodID(calls, "reset", "()V"));
}

std::vector<std::string> Calls() { return ToUtf8(StringArray("calls")); }
std::vector<std::u16string> RawCalls() { return StringArray("calls"); }
std::vector<std::string> Threads() { return ToUtf8(StringArray("threads")); }
void FailOn(const std::string& method, const std::string& message) { CallWithStrings("failOn", {method, message}); }
void AnswerNull(const std::string& method) { CallWithStrings("answerNull", {method}); }
void SetActivity(bool present) { CallWithFlag("setActivity", present); }
void SetPickerInstalled(bool installed) { CallWithFlag("setPickerInstalled", installed); }

}  // namespace jvmtest
