// The phone's build of the Android classes, driven by the game's own callers (the toast
// and the monetization logger, as the ads layer compiles them) over the installed bridge.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/MobileToast.h"
#include "ads/MonetizationLogger.h"
#include "platform/android/ANRSucker.h"
#include "platform/android/Activity.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/jni/JniBridge.h"
#include "tests/android_jni/BridgeFixture.h"
#include "tests/android_jni/Jvm.h"

namespace {

using Strings = std::vector<std::string>;

class Classes : public BridgeFixture {
 protected:
  // The classes under test find the bridge through JniBridge::Current(), so one has to be
  // installed first. The check keeps the installed bridge for the tests that follow instead of
  // installing another each time.
  Classes() {
    if (android::jni::JniBridge::Current() == nullptr) android::jni::JniBridge::Install(jvmtest::Vm());
  }
};

TEST_F(Classes, MobileToastShowsThroughTheBridgeAndNeverFails) {
  MobileToast::Show("Logs Enabled", false);
  MobileToast::Show("Sorry, No Internet Connection!", true);
  EXPECT_EQ(jvmtest::Calls(),
            (Strings{"Toast.makeText(main activity, Logs Enabled, 2000)", "Toast.show(Logs Enabled, 2000)",
                     "Toast.makeText(main activity, Sorry, No Internet Connection!, 3500)",
                     "Toast.show(Sorry, No Internet Connection!, 3500)"}));
  jvmtest::ResetCalls();
  // The Java exception ends as one failure line from the bridge, not as a C++ exception in the
  // caller.
  jvmtest::FailOn("Toast.makeText", "no looper");
  EXPECT_NO_THROW(MobileToast::Show("No Internet Connection!", false));
  EXPECT_EQ(TakeFailures().size(), 1U);
  jvmtest::SetActivity(false);
  EXPECT_NO_THROW(MobileToast::Show("No Internet Connection!", false));
  // The one call is the makeText that threw above. The record was not reset since, so a second
  // entry would mean the toast without an activity had reached Java.
  EXPECT_EQ(jvmtest::Calls().size(), 1U) << "no activity: nothing more";
}

TEST_F(Classes, MonetizationLoggerLogsThroughTheDeviceLibrary) {
  MonetizationLogger::Log("a");
  MonetizationLogger::LogWarning("b");
  MonetizationLogger::LogError("c");
  EXPECT_EQ(jvmtest::Calls(),
            (Strings{"TBMonetization.logMessage(a)", "TBMonetization.logWarning(b)", "TBMonetization.logError(c)"}));
}

TEST_F(Classes, TheAdvertisingIdNeedsAnActivityAndAnAnswer) {
  EXPECT_EQ(android::TBMonetization::getAdvertisingId(android::CurrentActivity()),
            "38400000-8cf0-11bd-b23e-10b96e40000d");
  jvmtest::FailOn("TBMonetization.getAdvertisingId", "boom");
  EXPECT_THROW(android::TBMonetization::getAdvertisingId(android::CurrentActivity()), std::runtime_error);
  // The failure armed above is still in place, yet a different exception is expected: a null
  // activity has to be refused as a bad argument, not reported as a failed call.
  jvmtest::SetActivity(false);
  EXPECT_EQ(android::CurrentActivity(), nullptr);
  EXPECT_THROW(android::TBMonetization::getAdvertisingId(android::CurrentActivity()), std::invalid_argument);
}

// What the no-internet panel does for a player whose language is not English; a throw
// sends it to its toast.
TEST_F(Classes, TheWifiPickerOpensOrThrows) {
  // Looks up the current activity on each run and uses it unchecked, so it may only be called
  // while one is present.
  auto open = [] {
    android::Intent intent;
    intent.setAction(android::WifiManager::ACTION_PICK_WIFI_NETWORK);
    android::CurrentActivity()->startActivity(intent);
  };
  EXPECT_NO_THROW(open());
  // Intent.<init>, Intent.setAction and Activity.startActivity.
  EXPECT_EQ(jvmtest::Calls().size(), 3U);
  jvmtest::SetPickerInstalled(false);
  // The bridge reports this failure as a line and a false result; here the caller has to get it as
  // a C++ exception, besides that one line.
  EXPECT_THROW(open(), android::ActivityNotFoundException);
  EXPECT_EQ(TakeFailures().size(), 1U);
  // An intent with another action has to end in the same exception type, so a caller needs only
  // one handler.
  android::Intent other;
  other.setAction("android.settings.SETTINGS");
  EXPECT_THROW(android::CurrentActivity()->startActivity(other), android::ActivityNotFoundException);
}

TEST_F(Classes, AnrSuckerIsCreatedAndStarted) {
  android::ANRSucker::create();
  android::ANRSucker::start();
  // Neither pause nor stop may add a Java call: the record below ends with start.
  android::ANRSucker::pause(true);
  android::ANRSucker::stop();
  EXPECT_EQ(jvmtest::Calls(), (Strings{"ANRSucker.create()", "ANRSucker.start()"}));
}

}  // namespace
