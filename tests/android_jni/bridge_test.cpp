// The JNI bridge against the Java stand-ins of the Android classes: each call with its
// arguments, the failure path of every Java exception, the threads it is called from,
// and no local reference left behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/JniBridge.h"
#include "platform/android/jni/ThreadEnv.h"
#include "tests/android_jni/BridgeFixture.h"
#include "tests/android_jni/Jvm.h"

namespace {

using android::jni::JniBridge;
using Strings = std::vector<std::string>;

constexpr const char* kId = "38400000-8cf0-11bd-b23e-10b96e40000d";
const std::string kPick = "android.net.wifi.PICK_WIFI_NETWORK";
// The three Java calls of one successful OpenWifiPicker, in order. The failure cases below use its
// first one, two or three entries as what was reached before the exception. It is built from
// kPick, so it has to stay after it.
const Strings kWifiCalls = {"Intent.<init>()", "Intent.setAction(" + kPick + ")",
                            "Activity.startActivity(main activity, Intent { act=" + kPick + " })"};

class Bridge : public BridgeFixture {
 protected:
  // Made anew for each test, after the BridgeFixture base is constructed and before the test body
  // runs.
  JniBridge bridge{jvmtest::Vm()};
};

TEST_F(Bridge, ToastsGoThroughMakeTextWithTheActivityAndTheDurationField) {
  // The second argument picks the duration: false is recorded as 2000, true as 3500. The same
  // number has to turn up again in Toast.show, which shows that the toast shown is the one
  // makeText returned.
  EXPECT_TRUE(bridge.ShowToast("Logs Enabled", false));
  EXPECT_TRUE(bridge.ShowToast("Sorry, No Internet Connection!", true));
  EXPECT_EQ(jvmtest::Calls(),
            (Strings{"Toast.makeText(main activity, Logs Enabled, 2000)", "Toast.show(Logs Enabled, 2000)",
                     "Toast.makeText(main activity, Sorry, No Internet Connection!, 3500)",
                     "Toast.show(Sorry, No Internet Connection!, 3500)"}));
  EXPECT_EQ(TakeFailures(), Strings{});
}

TEST_F(Bridge, TextReachesJavaAsTheSameCharacters) {
  // The four bytes f0 9f 92 87 are U+1F487, which Java holds as two UTF-16 units. JNI's own
  // NewStringUTF expects modified UTF-8, which has no four-byte form, so such text needs a
  // conversion to UTF-16 first.
  bridge.ShowToast("Coupe r\xc3\xa9ussie \xf0\x9f\x92\x87", false);  // an accent and an emoji beyond 16 bits
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, \xff would swallow the b.
  bridge.ShowToast(
      "a\xff"
      "b\xe2\x82",
      false);  // not UTF-8: replaced, not passed on
  auto raw = jvmtest::RawCalls();
  // Each toast records makeText and then show, so two toasts give four entries and the makeText
  // lines are at 0 and 2. The ASSERT ends the test before a shorter list could be indexed.
  ASSERT_EQ(raw.size(), 4U);
  EXPECT_TRUE(raw[0] == u"Toast.makeText(main activity, Coupe r\u00e9ussie \U0001F487, 2000)");
  EXPECT_TRUE(raw[2] == u"Toast.makeText(main activity, a\uFFFDb\uFFFD, 2000)");
}

TEST(JavaText, ConversionsReplaceWhatIsNotText) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x92\x87", u"\u00e9\u20ac\U0001F487"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // a NUL is a character like any other
  };
  // Valid text has to survive both directions unchanged, the empty string and the embedded NUL
  // included.
  for (const auto& c : cases) {
    EXPECT_TRUE(android::jni::Utf8ToUtf16(c.utf8) == c.utf16) << c.utf8;
    EXPECT_EQ(android::jni::Utf16ToUtf8(c.utf16), c.utf8);
  }
  // These are checked in one direction only, since a replacement character cannot give back the
  // bytes it stands for. A broken sequence becomes one U+FFFD however many bytes it has: the four
  // bytes f4 90 80 80 give a single one.
  const Case broken[] = {
      {"\xc0\x80", u"\uFFFD"},          // an overlong NUL
      {"\xed\xa0\x80", u"\uFFFD"},      // a surrogate written as UTF-8
      {"\xf4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
      {"\xe2\x82", u"\uFFFD"},          // cut short at the end
      {"\xe2x", u"\uFFFDx"},            // cut short by an ASCII letter, which stays
      {"\x80", u"\uFFFD"},              // a lone continuation byte
  };
  for (const auto& c : broken) EXPECT_TRUE(android::jni::Utf8ToUtf16(c.utf8) == c.utf16) << c.utf8;
  // D800 is a first half followed by a letter, DC00 a second half with nothing before it. Each
  // becomes its own U+FFFD, ef bf bd in UTF-8, and the letters around them stay.
  EXPECT_EQ(android::jni::Utf16ToUtf8(u"x\xD800y\xDC00"), "x\xef\xbf\xbdy\xef\xbf\xbd");  // halves of pairs
}

TEST_F(Bridge, WithoutAnActivityNothingIsCalled) {
  jvmtest::SetActivity(false);
  EXPECT_FALSE(bridge.HasActivity());
  EXPECT_FALSE(bridge.ShowToast("Logs Enabled", false));
  EXPECT_FALSE(bridge.OpenWifiPicker());
  EXPECT_EQ(bridge.AdvertisingId(), std::nullopt);
  // An empty record means the missing activity was noticed before any recorded Java method ran,
  // not after a failed attempt.
  EXPECT_EQ(jvmtest::Calls(), Strings{});
  EXPECT_EQ(TakeFailures(), Strings{}) << "no activity is no error";
  // The same bridge has to see the activity return, so its absence must not be remembered from the
  // earlier calls.
  jvmtest::SetActivity(true);
  EXPECT_TRUE(bridge.HasActivity());
}

TEST_F(Bridge, TheWifiPickerIsStartedWithTheActionField) {
  EXPECT_TRUE(bridge.OpenWifiPicker());
  EXPECT_EQ(jvmtest::Calls(), kWifiCalls);
}

TEST_F(Bridge, TheDeviceLibraryTakesTheLogLinesAndGivesTheAdvertisingId) {
  bridge.Log(JniBridge::Level::Message, "Initializing Ads v3.0.0");
  bridge.Log(JniBridge::Level::Warning, "careful");
  bridge.Log(JniBridge::Level::Error, "Ads v3.0.0 already Initialized");
  EXPECT_EQ(bridge.AdvertisingId(), std::optional<std::string>(kId));
  EXPECT_EQ(jvmtest::Calls(),
            (Strings{"TBMonetization.logMessage(Initializing Ads v3.0.0)", "TBMonetization.logWarning(careful)",
                     "TBMonetization.logError(Ads v3.0.0 already Initialized)",
                     "TBMonetization.getAdvertisingId(main activity)"}));
  // A null id and a thrown exception both come back as nullopt. Only the failure lines tell them
  // apart: none here, one in the exception test below.
  jvmtest::AnswerNull("TBMonetization.getAdvertisingId");
  EXPECT_EQ(bridge.AdvertisingId(), std::nullopt) << "no id is a valid answer";
  EXPECT_EQ(TakeFailures(), Strings{});
}

TEST_F(Bridge, TheAnrWatchdogIsCreatedThenStarted) {
  EXPECT_TRUE(bridge.AnrCreate());
  EXPECT_TRUE(bridge.AnrStart());
  EXPECT_EQ(jvmtest::Calls(), (Strings{"ANRSucker.create()", "ANRSucker.start()"}));
}

// Every Java exception: cleared, one line naming it, the failure path, and the next
// call works as if nothing happened.
TEST_F(Bridge, EachJavaExceptionTakesTheFailurePathWithOneLine) {
  struct Case {
    // The recorder's name for the Java method that is made to throw.
    const char* throwing;
    std::function<bool(const JniBridge&)> call;  // true: the call reported success
    Strings calls;
    std::string line;
  };
  const std::string makeText = "Toast.makeText(main activity, hi, 2000)";
  // The expected calls end with the one that throws: it is still recorded, and nothing after it
  // may run. When Intent.setAction throws, for example, the list holds the constructor and
  // setAction but no startActivity.
  const Case cases[] = {
      {"Toast.makeText",
       [](const JniBridge& b) { return b.ShowToast("hi", false); },
       {makeText},
       "Android bridge: Toast.makeText failed: java.lang.IllegalStateException: boom"},
      {"Toast.show",
       [](const JniBridge& b) { return b.ShowToast("hi", false); },
       {makeText, "Toast.show(hi, 2000)"},
       "Android bridge: Toast.show failed: java.lang.IllegalStateException: boom"},
      {"Intent.<init>",
       [](const JniBridge& b) { return b.OpenWifiPicker(); },
       {kWifiCalls[0]},
       "Android bridge: new Intent() failed: java.lang.IllegalStateException: boom"},
      {"Intent.setAction",
       [](const JniBridge& b) { return b.OpenWifiPicker(); },
       {kWifiCalls[0], kWifiCalls[1]},
       "Android bridge: Intent.setAction failed: java.lang.IllegalStateException: boom"},
      {"Activity.startActivity", [](const JniBridge& b) { return b.OpenWifiPicker(); }, kWifiCalls,
       "Android bridge: Activity.startActivity failed: java.lang.IllegalStateException: boom"},
      {"TBMonetization.getAdvertisingId",
       [](const JniBridge& b) { return b.AdvertisingId().has_value(); },
       {"TBMonetization.getAdvertisingId(main activity)"},
       "Android bridge: TBMonetization.getAdvertisingId failed: java.lang.IllegalStateException: boom"},
      {"TBMonetization.logError",
       [](const JniBridge& b) {
         // Log returns nothing, so the fixed false merely satisfies the shared check; the recorded
         // call and the failure line decide this case. That line also carries the text that could
         // not be logged, here "E the line".
         b.Log(JniBridge::Level::Error, "the line");
         return false;
       },
       {"TBMonetization.logError(the line)"},
       "Android bridge: TBMonetization.logError failed (java.lang.IllegalStateException: boom): E the line"},
      {"ANRSucker.create",
       [](const JniBridge& b) { return b.AnrCreate(); },
       {"ANRSucker.create()"},
       "Android bridge: ANRSucker.create failed: java.lang.IllegalStateException: boom"},
      {"ANRSucker.start",
       [](const JniBridge& b) { return b.AnrStart(); },
       {"ANRSucker.start()"},
       "Android bridge: ANRSucker.start failed: java.lang.IllegalStateException: boom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.throwing);
    // This also disarms the previous case's failure, which otherwise stays armed: the Toast.show
    // case needs makeText to work again.
    jvmtest::ResetCalls();
    jvmtest::FailOn(c.throwing, "boom");
    EXPECT_FALSE(c.call(bridge));
    EXPECT_EQ(jvmtest::Calls(), c.calls);
    EXPECT_EQ(TakeFailures(), Strings{c.line});
    // Most JNI functions must not be called while an exception is pending, so the bridge has to
    // clear it before it returns.
    EXPECT_FALSE(jvmtest::MainEnv()->ExceptionCheck());
    EXPECT_TRUE(bridge.HasActivity()) << "the next call works";
    EXPECT_EQ(jvmtest::TakeOutput(), "") << "the JNI checks saw the exception used while pending";
  }
}

TEST_F(Bridge, AMissingWifiPickerAndANullToastAreFailuresToo) {
  jvmtest::SetPickerInstalled(false);
  EXPECT_FALSE(bridge.OpenWifiPicker());
  EXPECT_EQ(TakeFailures(), Strings{"Android bridge: Activity.startActivity failed: "
                                    "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
                                    "act=android.net.wifi.PICK_WIFI_NETWORK }"});
  jvmtest::ResetCalls();
  // A null return raises no Java exception, so the bridge has to test the result itself before
  // calling show on it.
  jvmtest::AnswerNull("Toast.makeText");
  EXPECT_FALSE(bridge.ShowToast("hi", true));
  EXPECT_EQ(jvmtest::Calls(), Strings{"Toast.makeText(main activity, hi, 3500)"}) << "nothing to show";
  EXPECT_EQ(TakeFailures(), Strings{"Android bridge: Toast.makeText gave no toast"});
}

TEST_F(Bridge, AMissingClassSwitchesOffOnlyItsOwnCalls) {
  // Two of the class names are replaced by ones that do not exist. Construction still succeeds and
  // reports one line for each.
  JniBridge partial(jvmtest::Vm(), {"com/tallbeam/salon/NoSuchActivity", "NoSuchANR"});
  auto lines = TakeFailures();
  ASSERT_EQ(lines.size(), 2U);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the line is left open.
  EXPECT_EQ(
      lines[0].rfind("Android bridge: class com/tallbeam/salon/NoSuchActivity not found: the current activity", 0), 0U)
      << lines[0];
  EXPECT_EQ(lines[1], "Android bridge: class NoSuchANR not found: the ANR watchdog is switched off");
  // The toast, the picker and the advertising id all take the activity, so they fail along with
  // its class. Logging does not need it and still gets through.
  EXPECT_FALSE(partial.HasActivity());
  EXPECT_FALSE(partial.ShowToast("hi", false));
  EXPECT_FALSE(partial.OpenWifiPicker());
  EXPECT_EQ(partial.AdvertisingId(), std::nullopt);
  EXPECT_FALSE(partial.AnrCreate());
  partial.Log(JniBridge::Level::Message, "still logged");
  EXPECT_EQ(jvmtest::Calls(), Strings{"TBMonetization.logMessage(still logged)"});
  EXPECT_EQ(TakeFailures(), Strings{}) << "reported once, when the bridge was made";
}

// Runs every call of the bridge once, as a callback thread would: 8 Java calls.
constexpr std::size_t kCallsEach = 8;
// The toast makes 2 calls, the picker 3, and the log line, the id and the watchdog 1 each: 2 + 3 +
// 1 + 1 + 1 = 8. A change here has to be matched in kCallsEach.
void CallEverything(const JniBridge& b) {
  b.ShowToast("t", false);
  b.OpenWifiPicker();
  b.Log(JniBridge::Level::Warning, "w");
  (void)b.AdvertisingId();
  b.AnrCreate();
}

// GetEnv only reports whether the calling thread is attached and never attaches it, so asking does
// not disturb what is being tested.
jint EnvState(JavaVM* vm) {
  void* env = nullptr;
  return vm->GetEnv(&env, JNI_VERSION_1_6);
}

TEST_F(Bridge, AThreadOfItsOwnIsAttachedForTheCallAndDetachedAfterIt) {
  JavaVM* vm = jvmtest::Vm();
  // Both start at the value the test does not expect, so a probe that never ran cannot pass.
  jint before = JNI_OK;
  jint after = JNI_OK;
  std::thread([&] {
    before = EnvState(vm);
    CallEverything(bridge);
    after = EnvState(vm);
  }).join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_EQ(after, JNI_EDETACHED) << "detached again";
  EXPECT_EQ(jvmtest::Calls().size(), kCallsEach);
  EXPECT_EQ(jvmtest::Threads(), Strings(kCallsEach, android::jni::ThreadEnv::kThreadName));
  EXPECT_EQ(TakeFailures(), Strings{});
}

TEST_F(Bridge, AThreadAttachedBeforeStaysAttached) {
  JavaVM* vm = jvmtest::Vm();
  // Starts as detached, so if the attach below fails and its ASSERT leaves the lambda, the check
  // after the join fails too.
  jint after = JNI_EDETACHED;
  std::thread([&] {
    // The thread gets a name of its own, so a bridge that attached it again under kThreadName
    // would show up in the recorded names.
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("sdk callbacks"), nullptr};
    void* env = nullptr;
    ASSERT_EQ(vm->AttachCurrentThread(&env, &args), JNI_OK);
    CallEverything(bridge);
    // Asked before the thread detaches itself, as it must before it ends.
    after = EnvState(vm);
    vm->DetachCurrentThread();
  }).join();
  EXPECT_EQ(after, JNI_OK);
  EXPECT_EQ(jvmtest::Threads(), Strings(kCallsEach, "sdk callbacks"));
}

TEST_F(Bridge, ManyThreadsAtOnce) {
  constexpr std::size_t kThreads = 4;
  constexpr int kRounds = 50;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) CallEverything(bridge);
    });
  }
  for (auto& t : threads) t.join();
  // One bridge is shared by all the threads, and no call may be lost: 4 threads x 50 rounds x 8
  // calls = 1600.
  EXPECT_EQ(jvmtest::Calls().size(), kThreads * kRounds * kCallsEach);
  EXPECT_EQ(TakeFailures(), Strings{});
}

// The main thread stays attached for the whole run: a reference left behind per call
// piles up there, and the JNI checks report it once the pile outgrows the thread's room.
TEST_F(Bridge, NoLocalReferenceIsLeftBehindOverManyCalls) {
  constexpr int kRounds = 1500;
  for (int i = 0; i < kRounds; ++i) {
    CallEverything(bridge);
    bridge.Log(JniBridge::Level::Message, "m");
    (void)bridge.HasActivity();
  }
  // The failure paths handle references of their own, such as the exception object, so they get as
  // many rounds. These failures stay armed throughout.
  jvmtest::FailOn("Toast.show", "boom");
  jvmtest::FailOn("Activity.startActivity", "boom");
  jvmtest::FailOn("TBMonetization.getAdvertisingId", "boom");
  jvmtest::FailOn("TBMonetization.logWarning", "boom");
  for (int i = 0; i < kRounds; ++i) CallEverything(bridge);
  EXPECT_EQ(jvmtest::TakeOutput(), "");
  // Four of the five bridge calls fail in each round, with one line each: 1500 x 4 = 6000.
  // AnrCreate still succeeds.
  EXPECT_EQ(TakeFailures().size(), static_cast<std::size_t>(kRounds * 4));
}

// The leak check above can fail: references kept on an attached thread are reported.
TEST_F(Bridge, TheJniChecksReportReferencesLeftBehind) {
  JavaVM* vm = jvmtest::Vm();
  std::thread([&] {
    void* env = nullptr;
    ASSERT_EQ(vm->AttachCurrentThread(&env, nullptr), JNI_OK);
    auto* e = static_cast<JNIEnv*>(env);
    // JNI guarantees room for 16 local references; these 40 are never released before the detach.
    // A separate thread keeps them off the main thread's count.
    for (int i = 0; i < 40; ++i) e->NewStringUTF("kept");
    vm->DetachCurrentThread();
  }).join();
  EXPECT_NE(jvmtest::TakeOutput().find("WARNING: JNI local refs"), std::string::npos);
}

}  // namespace
