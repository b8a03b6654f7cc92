#pragma once
// The bridge tests' embedded Java VM: one per process, made on first use on the thread
// that asks first (the test's main thread), with the stand-in classes' jar on its class
// path and the JVM's JNI checks (-Xcheck:jni) on. Everything the JVM prints, the checks'
// warnings included, is captured instead of reaching the terminal.
//
// The helpers below reach the stand-ins' call recorder (bridgetest.Calls) on the main
// thread; they are careful JNI themselves, so that any warning belongs to the bridge.

#include <jni.h>

#include <string>
#include <vector>

namespace jvmtest {

JavaVM* Vm();
JNIEnv* MainEnv();
// What the JVM printed since the last call.
std::string TakeOutput();

// bridgetest.Calls
void ResetCalls();
std::vector<std::string> Calls();        // "Toast.makeText(main activity, Hello, 3500)"
std::vector<std::u16string> RawCalls();  // the same, as Java holds them
std::vector<std::string> Threads();      // the Java name of each call's thread
void FailOn(const std::string& method, const std::string& message);
void AnswerNull(const std::string& method);
void SetActivity(bool present);
void SetPickerInstalled(bool installed);

}  // namespace jvmtest
