#pragma once
// The calling thread's JNI environment for one bridge call. A thread that the JVM does
// not know yet (an SDK callback's, the watchdog's) is attached for the call and detached
// again at its end; a thread that was attached before (the game's main thread, started
// from Java) stays attached. Every local reference made during the call lives in a local
// frame of its own that the end of the call releases, so a long-lived attached thread
// never piles up references.

#include <jni.h>

#include <string>

namespace android::jni {

class ThreadEnv {
 public:
  // Room for the call's local references; the JVM's checks flag a frame that outgrows it.
  static constexpr jint kLocalCapacity = 16;

  explicit ThreadEnv(JavaVM* vm);
  ~ThreadEnv();
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;

  // False when the thread could not be attached or the frame not made: see error().
  explicit operator bool() const { return env_ != nullptr; }
  JNIEnv* operator->() const { return env_; }
  [[nodiscard]] JNIEnv* get() const { return env_; }
  // This call attached the thread (and detaches it at its end).
  [[nodiscard]] bool attachedHere() const { return attachedHere_; }
  [[nodiscard]] const std::string& error() const { return error_; }

  // The name that threads attached by the bridge carry in the JVM (stack dumps, ANR traces).
  static constexpr const char* kThreadName = "SalonBridge";

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attachedHere_ = false;
  std::string error_;
};

}  // namespace android::jni
