#pragma once
// A fresh recorder for every test, the bridge's failure lines collected, and at the end
// of every test: nothing printed by the JVM's JNI checks (a pending exception used, a
// local reference piling up) and no exception left pending on the main thread.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/android/jni/JniBridge.h"
#include "tests/android_jni/Jvm.h"

class BridgeFixture : public ::testing::Test {
 protected:
  BridgeFixture() {
    jvmtest::ResetCalls();
    jvmtest::TakeOutput();
    android::jni::JniBridge::SetFailureLog([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      failures_.push_back(line);
    });
  }
  ~BridgeFixture() override {
    android::jni::JniBridge::SetFailureLog({});
    EXPECT_FALSE(jvmtest::MainEnv()->ExceptionCheck()) << "a Java exception left pending";
    jvmtest::MainEnv()->ExceptionClear();
    EXPECT_EQ(jvmtest::TakeOutput(), "") << "the JVM's JNI checks reported the above";
  }

  std::vector<std::string> TakeFailures() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(failures_);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> failures_;
};
