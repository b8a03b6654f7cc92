/*
 * Finds or attaches the calling thread's JNI environment and opens a local frame on it. env_ is
 * set last, so a non-null env_ means that both steps succeeded and the destructor has a frame to
 * pop.
 */
#include "platform/android/jni/ThreadEnv.h"

namespace android::jni {

ThreadEnv::ThreadEnv(JavaVM* vm) : vm_(vm) {
  if (vm_ == nullptr) {
    error_ = "no Java VM";
    return;
  }
  void* env = nullptr;
  jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_EDETACHED) {
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(kThreadName), nullptr};
    // The NDK's jni.h takes JNIEnv** here, the JDK's void**.
#ifdef __ANDROID__
    JNIEnv** out = reinterpret_cast<JNIEnv**>(&env);
#else
    void** out = &env;
#endif
    if (vm_->AttachCurrentThread(out, &args) != JNI_OK || env == nullptr) {
      error_ = "the thread could not be attached to the Java VM";
      return;
    }
    attachedHere_ = true;
  } else if (got != JNI_OK || env == nullptr) {
    error_ = "the Java VM offers no JNI 1.6 environment";
    return;
  }
  auto* e = static_cast<JNIEnv*>(env);
  if (e->PushLocalFrame(kLocalCapacity) != JNI_OK) {
    e->ExceptionClear();  // the OutOfMemoryError that a refused frame leaves
    error_ = "no room for a local frame";
    // env_ is still null here, so the destructor will return early: a thread attached above must
    // be detached on this path.
    if (attachedHere_) vm_->DetachCurrentThread();
    attachedHere_ = false;
    return;
  }
  env_ = e;
}

ThreadEnv::~ThreadEnv() {
  if (env_ == nullptr) return;
  // The frame is popped first, while the thread still has its environment.
  env_->PopLocalFrame(nullptr);
  if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace android::jni
