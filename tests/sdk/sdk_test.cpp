#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/android/Activity.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/Toast.h"
#include "platform/android/ToastOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdPresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/FuzzInput.h"
#include "tests/NoThreads.h"

namespace {

// Polls until `done` holds, for at most `seconds` of real time: work lost on an SDK
// thread fails the test with its message instead of hanging it. Without threads each
// poll is a frame of the main loop, which runs the SDK work that fell due.
template <class Done>
bool WaitFor(Done done, double seconds = 10.0) {
  // A steady clock, so that a change of the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // wait of zero.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sdk::CallbackThread::RunDueWork();
  }
  return true;
}

TEST(CallbackThread, RunsWorkInDueOrderOffTheCallerThread) {
  sdk::CallbackThread t("test");
  std::mutex m;
  std::vector<int> order;
  auto note = [&](int v) {
    std::lock_guard lock(m);
    order.push_back(v);
  };
  auto snapshot = [&] {
    std::lock_guard lock(m);
    return order;
  };
  std::atomic<bool> offCaller{true};
  auto caller = std::this_thread::get_id();
  // Posted first but due last. The pieces are posted as 3, 1, 2 and expected as 1, 2, 3, so the
  // order must come from the due times and not from the order of posting.
  t.Post([&] { note(3); }, 0.03);
  t.Post([&] {
    offCaller = std::this_thread::get_id() != caller;
    note(1);
  });
  t.PostAndWait([&] { note(2); });
  auto first = snapshot();
  // At least two and not exactly two: on a slow machine the piece due after 0.03 s may have run by
  // now as well. The ASSERT also keeps the two index reads below within range.
  ASSERT_GE(first.size(), 2U);
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[1], 2);
  ASSERT_TRUE(WaitFor([&] { return snapshot().size() >= 3; })) << "the delayed piece never ran";
  t.Flush();
  EXPECT_EQ(snapshot(), (std::vector<int>{1, 2, 3})) << "the delayed piece runs last";
  EXPECT_TRUE(offCaller.load());
  t.Stop();
  t.PostAndWait([] {});  // a stopped thread never blocks its caller
}

// At exit the SDKs stop their threads with work still waiting to fall due (a banner
// refresh, a consent time-out): the thread wakes from that wait after the work is
// dropped, and never reads it again (AddressSanitizer checks this in CI).
TEST(CallbackThread, StopsWhileWaitingForWorkNotYetDue) {
  std::atomic<bool> ran{false};
  {
    sdk::CallbackThread t("test");
    // Thirty seconds is far longer than the test takes, so ran could turn true only if Flush or
    // Stop ran the piece before its time.
    t.Post([&] { ran = true; }, 30.0);
    t.Flush();  // the thread is waiting for the piece to fall due
    // Gives the thread time to settle into its timed wait, which is the state that Stop has to
    // interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t.Stop();
  }
  EXPECT_FALSE(ran.load());
}

// A browser page has one thread: a CallbackThread made then runs its work only when the
// main loop asks (once a frame), in due order, on the caller's thread; PostAndWait and
// Flush run what is due at once, and work posted by work waits for the next frame.
TEST(CallbackThread, WithoutThreadsTheMainLoopRunsTheDueWork) {
  // Declared first, so that it is in force when t is made and still is when t is destroyed.
  NoThreads noThreads;
  sdk::CallbackThread t("test");
  std::vector<int> order;
  const auto caller = std::this_thread::get_id();
  // Plain variables are enough in this test, without a mutex or atomics, because the pieces run on
  // this one thread.
  bool onCaller = true;
  bool seenAsItsOwn = false;
  t.Post([&] { order.push_back(4); }, 0.05);
  t.Post([&] {
    order.push_back(1);
    onCaller = std::this_thread::get_id() == caller;
    seenAsItsOwn = t.OnThisThread();
    t.PostAndWait([&] { order.push_back(2); });  // from its own work: at once
    t.Post([&] { order.push_back(5); });
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(order.empty()) << "nothing runs before the main loop asks";
  EXPECT_FALSE(t.OnThisThread());
  // What is already due goes first: that piece notes 1, its nested PostAndWait notes 2 on the
  // spot, and its Post only queues 5. Then this piece notes 3, which leaves 5 and the delayed 4
  // outstanding.
  t.PostAndWait([&] { order.push_back(3); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "after what was due before it";
  EXPECT_TRUE(onCaller);
  EXPECT_TRUE(seenAsItsOwn);
  sdk::CallbackThread::RunDueWork();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 5})) << "the next frame: what the work posted";
  // WaitFor calls RunDueWork on each poll; without that call the delayed piece would never run
  // here, however long the wait.
  ASSERT_TRUE(WaitFor([&] { return order.size() == 5; })) << "the delayed piece never ran";
  EXPECT_EQ(order.back(), 4);
  // Piece 6 is waiting when Stop is called and piece 7 is offered afterwards, so a size still at 5
  // shows both that waiting work is dropped and that new work is refused.
  t.Post([&] { order.push_back(6); });
  t.Stop();
  sdk::CallbackThread::RunDueWork();
  t.PostAndWait([&] { order.push_back(7); });
  EXPECT_EQ(order.size(), 5U) << "a stopped thread runs nothing more";
}

TEST(AdmobSimulator, ManualModeAnswersOnlyWhenReleasedAndOnItsOwnThread) {
  sdk::admob::MobileAds ads;
  std::shared_ptr<sdk::admob::InterstitialAd> loaded;
  std::thread::id callbackThread;
  // The callback writes these two variables without a lock. That works because no answer comes
  // before FillLoad, and the checks after it count on the callback having finished when FillLoad
  // returns.
  ads.LoadInterstitial("unit", {{{"npa", "0"}}}, [&](auto ad, auto error) {
    callbackThread = std::this_thread::get_id();
    if (!error) loaded = ad;
  });
  EXPECT_EQ(ads.PendingLoads("Interstitial"), 1);
  EXPECT_FALSE(loaded);
  // Releasing a format with no request waiting returns false and leaves the interstitial's request
  // pending, which the next call then fills.
  EXPECT_FALSE(ads.FillLoad("Rewarded"));
  ASSERT_TRUE(ads.FillLoad("Interstitial"));
  ASSERT_TRUE(loaded);
  EXPECT_NE(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(ads.Loads("Interstitial")[0].extras.at("npa"), "0");

  std::vector<std::string> events;
  std::mutex m;
  auto note = [&](const char* e) {
    std::lock_guard lock(m);
    events.emplace_back(e);
  };
  // The listeners are attached before Show, so that the first event is caught too.
  loaded->OnAdFullScreenContentOpened.Add([&] { note("opened"); });
  loaded->OnAdImpressionRecorded.Add([&] { note("impression"); });
  // The amount arrives as the same integer that is handed to Pay below, with no scaling on the
  // way.
  loaded->OnAdPaid.Add([&](sdk::admob::AdValue v) {
    EXPECT_EQ(v.value, 1500);
    EXPECT_EQ(v.currencyCode, "EUR");
    note("paid");
  });
  loaded->OnAdFullScreenContentClosed.Add([&] { note("closed"); });
  EXPECT_TRUE(loaded->CanShowAd());
  loaded->Show();
  // The ad counts as used as soon as Show returns, before the Flush that the test needs to find it
  // on screen.
  EXPECT_FALSE(loaded->CanShowAd());
  ads.Flush();
  ASSERT_TRUE(ads.OnScreen());
  EXPECT_EQ(ads.OnScreen()->label, "Test Ad: AdMob Interstitial");
  ads.Pay("Interstitial", 1500, "EUR");
  // events is compared soon after without a Flush, so this call must not return before "closed"
  // has been noted.
  ads.CloseFullScreen();
  EXPECT_FALSE(ads.OnScreen());
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
}

TEST(AdmobSimulator, ADestroyedBannerNeverAnswers) {
  sdk::admob::MobileAds ads;
  auto view = ads.CreateBannerView("b", sdk::admob::AdSize::MediumRectangle(), sdk::admob::AdPosition::Center, "MREC");
  std::atomic<int> loaded{0};
  view->OnBannerAdLoaded.Add([&] { ++loaded; });
  view->LoadAd({});
  // Destroyed while its load is still pending: the request goes with the banner, so FillLoad finds
  // nothing to answer and the listener stays silent.
  view->Destroy();
  EXPECT_FALSE(ads.FillLoad("MREC"));
  EXPECT_EQ(loaded.load(), 0);
  EXPECT_TRUE(ads.Banners().empty());
}

TEST(MaxSimulator, AutoRefreshingBannerAsksAgainAfterEachAnswer) {
  sdk::max::MaxSdk max;
  std::atomic<int> loaded{0}, failed{0};
  max.Banner.OnAdLoadedEvent.Add([&](const std::string&, const sdk::max::AdInfo&) { ++loaded; });
  max.Banner.OnAdLoadFailedEvent.Add([&](const std::string&, const sdk::max::ErrorInfo&) { ++failed; });
  max.CreateBanner("b", sdk::max::BannerPosition::BottomCenter);
  max.StartBannerAutoRefresh("b");
  // Three requests follow one another: the first is failed, the second filled, and the third is
  // the one still pending below. The test never asks for the later two itself; the auto refresh
  // does, after a failure as well as after a fill.
  ASSERT_TRUE(max.FailLoad("Banner"));
  ASSERT_TRUE(max.FillLoad("Banner"));
  EXPECT_EQ(max.PendingLoads("Banner"), 1);
  EXPECT_EQ(loaded.load(), 1);
  EXPECT_EQ(failed.load(), 1);
  EXPECT_TRUE(max.banner("b")->loaded);

  std::atomic<int> displayFailed{0};
  max.Interstitial.OnAdDisplayFailedEvent.Add(
      [&](const std::string&, const sdk::max::ErrorInfo&, const sdk::max::AdInfo&) { ++displayFailed; });
  // No load was ever requested for this ad. The refusal is reported through the display-failed
  // event, which the Flush waits for.
  max.ShowInterstitial("i");
  max.Flush();
  EXPECT_EQ(displayFailed.load(), 1) << "showing an ad that is not ready fails";
}

// Shared by the two tests below, one with SDK threads and one without. An ASSERT that fails in
// here returns only from this function, which ends the test as well because neither caller does
// anything after it.
void AnswersShowsRewardsAndClosesByItself() {
  // The numbers take chance out of the run: a fill rate of 1 with a failure rate of 0 makes the
  // load succeed, and a price range from 0.01 to 0.01 leaves one possible revenue. The reward is
  // due after 0.02 s and the closing after 0.05 s, so the reward comes first.
  auto settings = sdk::SandboxAdSettings::FromJson(R"({"headless": {"autoCloseSeconds": 0.05},
      "max": {"initSeconds": 0, "loadSeconds": 0.01, "fillRate": 1, "failureRate": 0, "rewardSeconds": 0.02,
              "paid": {"Rewarded": [0.01, 0.01]}}})");
  sdk::max::MaxSdk max(sdk::SdkMode::Sandbox, settings);
  std::atomic<int> inited{0}, loaded{0}, reward{0}, hidden{0};
  std::atomic<double> revenue{0};
  max.OnSdkInitializedEvent.Add([&](sdk::max::SdkConfiguration) { ++inited; });
  max.Rewarded.OnAdLoadedEvent.Add([&](const std::string&, const sdk::max::AdInfo&) { ++loaded; });
  max.Rewarded.OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const sdk::max::Reward&, const sdk::max::AdInfo&) { ++reward; });
  max.Rewarded.OnAdRevenuePaidEvent.Add([&](const std::string&, const sdk::max::AdInfo& i) { revenue = i.revenue; });
  max.Rewarded.OnAdHiddenEvent.Add([&](const std::string&, const sdk::max::AdInfo&) { ++hidden; });
  max.InitializeSdk({"r"});
  max.LoadRewardedAd("r");
  ASSERT_TRUE(WaitFor([&] { return loaded.load() > 0; })) << "the rewarded ad never loaded";
  // Initialisation takes 0 s and the load 0.01 s, so once the load has been seen the
  // initialisation must have been reported too.
  ASSERT_EQ(inited.load(), 1);
  ASSERT_TRUE(max.IsRewardedAdReady("r"));
  max.ShowRewardedAd("r");
  // Closing is the last event of the ad, so after this wait the reward and the revenue can be
  // checked without waiting again.
  ASSERT_TRUE(WaitFor([&] { return hidden.load() > 0; })) << "the rewarded ad never closed by itself";
  EXPECT_EQ(reward.load(), 1) << "the countdown ends before the ad closes";
  EXPECT_EQ(hidden.load(), 1);
  EXPECT_DOUBLE_EQ(revenue.load(), 0.01);
}

TEST(SandboxSimulator, AnswersShowsRewardsAndClosesByItself) { AnswersShowsRewardsAndClosesByItself(); }

// The browser's page: the same ad, its callbacks brought by the main loop's frames.
TEST(SandboxSimulator, AnswersShowsRewardsAndClosesByItselfWithoutThreads) {
  // Has to be in force before the helper makes its SDK; the polls in WaitFor then stand for the
  // frames.
  NoThreads noThreads;
  AnswersShowsRewardsAndClosesByItself();
}

TEST(SandboxSettings, BadInputKeepsTheDefaults) {
  auto d = sdk::SandboxAdSettings::Defaults();
  auto bad = sdk::SandboxAdSettings::FromJson("[1,2]");
  EXPECT_DOUBLE_EQ(bad.admob.fillRate, d.admob.fillRate);
  auto typed = sdk::SandboxAdSettings::FromJson(R"({"admob": {"fillRate": "high", "loadSeconds": [2, 1]}})");
  EXPECT_DOUBLE_EQ(typed.admob.fillRate, d.admob.fillRate);
  // A pair in the wrong order is sorted and not refused: [2, 1] becomes 1 to 2. The text given for
  // fillRate, in contrast, falls back to the default.
  EXPECT_DOUBLE_EQ(typed.admob.loadSeconds.lo, 1);
  EXPECT_DOUBLE_EQ(typed.admob.loadSeconds.hi, 2);
  // A file that does not exist yields the defaults, as unusable text does.
  auto missing = sdk::SandboxAdSettings::FromFile("/nonexistent/sandbox_ads.json");
  EXPECT_EQ(missing.max.networks, d.max.networks);
  auto shipped = sdk::SandboxAdSettings::FromFile(std::string(SALON_ASSETS_DIR) + "/sdk/sandbox_ads.json");
  // These two checks pin the shipped asset itself: changing its closing time or removing its
  // interstitial price means changing this test as well.
  EXPECT_DOUBLE_EQ(shipped.autoCloseSeconds, 3.0);
  EXPECT_EQ(shipped.admob.paid.count("Interstitial"), 1U);
}

// Found by the fuzzer (fuzz/regressions/sandbox_ads): a wait of 2e10 s or 1e300 s was
// taken as it was, and scheduling it on the SDK thread overflowed the clock's whole
// nanoseconds (undefined behaviour). A wait longer than a day is refused with a line
// and keeps its default; a negative one still means at once.
TEST(SandboxSettings, WaitsLongerThanADayKeepTheDefaults) {
  eng::Debug::SetEchoToStderr(false);
  eng::LogCapture log;
  const auto d = sdk::SandboxAdSettings::Defaults();
  auto s = sdk::SandboxAdSettings::FromJson(FuzzInput("sandbox_ads", "waits_too_long.json"));
  EXPECT_DOUBLE_EQ(s.autoCloseSeconds, d.autoCloseSeconds);
  EXPECT_DOUBLE_EQ(s.admob.loadSeconds.hi, d.admob.loadSeconds.hi);
  EXPECT_DOUBLE_EQ(s.max.rewardSeconds, d.max.rewardSeconds);
  // Kept exactly as given, since the limit applies only to waits that are too long. The three log
  // lines below match the three defaults checked above.
  EXPECT_DOUBLE_EQ(s.max.initSeconds, -1e300);
  EXPECT_EQ(log.Count("is longer than a day"), 3);
  // The limit is inclusive: 24 times 3600 is 86400 seconds, which is accepted.
  auto day = sdk::SandboxAdSettings::FromJson(R"({"admob": {"initSeconds": 86400, "rewardSeconds": -1}})");
  EXPECT_DOUBLE_EQ(day.admob.initSeconds, 86400) << "a day is still a wait";
  EXPECT_DOUBLE_EQ(day.admob.rewardSeconds, -1);
}

TEST(RemoteConfigStandIn, DeliversOnTheMainLoopAfterItsDelayWithTheConfiguredStatus) {
  eng::Engine engine;
  eng::FrameDriver driver(engine);
  auto rc = std::make_shared<sdk::RemoteConfigSdk>();
  // One value is an object, which is handed out as compact JSON text. The other is a string that
  // is not valid JSON, to show that GetJson passes it on without parsing it.
  rc->SetConfig({{"AdsSettings", {{"NextInterstitialDelay", 40}}}, {"Broken", "{oops"}});
  rc->SetDelaySeconds(0.5);
  std::vector<sdk::RemoteConfigSdk::RequestStatus> got;
  auto c = rc->FetchCompleted.Connect([&](sdk::RemoteConfigSdk::ConfigResponse r) { got.push_back(r.requestStatus); });
  // SetConfig only prepares the answer; until a fetch completes, GetJson returns the caller's
  // fallback.
  EXPECT_EQ(rc->GetJson("AdsSettings", "{}"), "{}") << "nothing fetched yet";
  rc->FetchConfigs({}, {});
  // 0.4 s falls short of the 0.5 s delay, and the next 0.2 s brings the total to 0.6 s, so the
  // answer has to come during the second call.
  driver.StepSeconds(0.4F);
  EXPECT_TRUE(got.empty());
  driver.StepSeconds(0.2F);
  ASSERT_EQ(got.size(), 1U);
  EXPECT_EQ(got[0], sdk::RemoteConfigSdk::RequestStatus::Success);
  EXPECT_EQ(rc->GetJson("AdsSettings", "{}"), R"({"NextInterstitialDelay":40})");
  EXPECT_EQ(rc->GetJson("Broken", "{}"), "{oops") << "texts are served verbatim";
  // The next answer carries this status and still obeys the 0.5 s delay, so 0.6 s of frames is
  // enough to see it.
  rc->SetStatus(sdk::RemoteConfigSdk::RequestStatus::Pending);
  rc->FetchConfigs({}, {});
  driver.StepSeconds(0.6F);
  ASSERT_EQ(got.size(), 2U);
  EXPECT_EQ(got[1], sdk::RemoteConfigSdk::RequestStatus::Pending);
}

// An answer nested 70,000 levels deep: refused whole with one line, and fetches fail
// as with any unreadable answer, so the settings in use stay.
TEST(RemoteConfigStandIn, AnAnswerNestedTooDeeplyIsRefusedWithOneLine) {
  eng::Engine engine;
  eng::FrameDriver driver(engine);
  eng::Debug::SetEchoToStderr(false);
  const std::string dir = eng::files::MakeTempDir("deep_config");
  const std::string file = eng::files::Join(dir, "remote_config.json");
  const int levels = 70000;
  // As many brackets are closed as are opened, so the text is well-formed JSON and its depth alone
  // is the reason to refuse it.
  ASSERT_TRUE(eng::files::WriteAtomic(file, R"({"status": "success", "config": {"AdsSettings": )" +
                                                std::string(levels, '[') + std::string(levels, ']') + "}}"));
  auto rc = std::make_shared<sdk::RemoteConfigSdk>();
  // Capturing starts after the file is written, so that the single line counted below belongs to
  // LoadFile.
  eng::LogCapture log;
  rc->LoadFile(file);
  EXPECT_EQ(log.Lines().size(), 1U);
  EXPECT_TRUE(log.Contains("nested deeper than 64 levels")) << testing::PrintToString(log.Lines());
  std::vector<sdk::RemoteConfigSdk::RequestStatus> got;
  auto c = rc->FetchCompleted.Connect([&](sdk::RemoteConfigSdk::ConfigResponse r) { got.push_back(r.requestStatus); });
  rc->FetchConfigs({}, {});
  // No delay is set in this test, so two frames are enough for the answer.
  driver.Step(2);
  ASSERT_EQ(got.size(), 1U);
  EXPECT_EQ(got[0], sdk::RemoteConfigSdk::RequestStatus::Failed);
  EXPECT_EQ(rc->GetJson("AdsSettings", "{}"), "{}");
  std::filesystem::remove_all(dir);
}

TEST(SandboxSettings, SettingsNestedTooDeeplyKeepTheDefaultsWithOneLine) {
  eng::Debug::SetEchoToStderr(false);
  // inEea stands ahead of the deep part and differs from its default, so a reader that kept what
  // it had read before giving up would return false.
  const std::string deep =
      R"({"inEea": false, "seed": 7, "x": )" + std::string(70000, '[') + std::string(70000, ']') + "}";
  eng::LogCapture log;
  EXPECT_TRUE(sdk::ump::ConsentSettings::FromJson(deep).inEea) << "the default";
  EXPECT_EQ(sdk::SandboxAdSettings::FromJson(deep).seed, sdk::SandboxAdSettings::Defaults().seed);
  EXPECT_EQ(log.Count("nested deeper than 64 levels"), 2) << testing::PrintToString(log.Lines());
  // One line from each of the two readers; comparing the total as well rules out further lines
  // with other words.
  EXPECT_EQ(log.Lines().size(), 2U);
}

TEST(Records, AreKeptInMemoryAndAppendedAsJsonLines) {
  std::string dir = eng::files::MakeTempDir("records");
  auto set = sdk::MakeSandbox(SALON_ASSETS_DIR, dir);
  set.secondAnalytics->LogEvent("Extras", R"({"a":"b"})");
  set.secondAnalytics->ReportError("E", "Dispatcher");
  // Read while the SDK set is still alive, so each record has to reach the file when it is logged
  // and not at shutdown.
  auto text = eng::files::ReadAll(eng::files::Join(dir, "sdk/second_analytics.jsonl"));
  ASSERT_TRUE(text);
  // The body is JSON text stored as a string inside a JSON line, hence its quotes carry a
  // backslash in the file too.
  EXPECT_EQ(*text,
            "{\"kind\":\"event\",\"name\":\"Extras\",\"body\":\"{\\\"a\\\":\\\"b\\\"}\"}\n"
            "{\"kind\":\"error\",\"exception\":\"E\",\"condition\":\"Dispatcher\"}\n");
  EXPECT_EQ(set.secondAnalytics->log().Records().size(), 2U);

  // A body that is not valid UTF-8 is still recorded and never throws to the reporter.
  EXPECT_NO_THROW(set.secondAnalytics->LogEvent("GameData", "{\"Progression\":\"Zo\xeb\"}"));
  EXPECT_EQ(set.secondAnalytics->log().Records().size(), 3U);
  text = eng::files::ReadAll(eng::files::Join(dir, "sdk/second_analytics.jsonl"));
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"name\":\"GameData\""), std::string::npos);
}

TEST(AndroidStandIns, AdvertisingIdIsKeptPerInstallationAndTheWifiPickerIsMissing) {
  eng::Engine engine;
  // The first call leaves the id in this engine's preferences, where the checks below find it, and
  // a second call has to return the same one.
  std::string id = android::TBMonetization::getAdvertisingId(android::CurrentActivity());
  EXPECT_EQ(android::TBMonetization::getAdvertisingId(android::CurrentActivity()), id);
  EXPECT_EQ(engine.prefs().GetString(android::TBMonetization::kAdvertisingIdKey), id);
  EXPECT_THROW(android::TBMonetization::getAdvertisingId(nullptr), std::invalid_argument);
  android::Intent intent;
  intent.setAction(android::WifiManager::ACTION_PICK_WIFI_NETWORK);
  // As on Android when no app handles an intent, the failure is an exception, so code that opens
  // the picker has to be ready to catch it.
  EXPECT_THROW(android::CurrentActivity()->startActivity(intent), android::ActivityNotFoundException);
}

}  // namespace

namespace {

TEST(TestAdPresenter, LaysOutBannersFullScreenAdsAndToasts) {
  sdk::BannerSlot maxBanner{1, "MAX", "Banner", "b", 7, 0, 50, true, true};
  sdk::BannerSlot mrec{2, "AdMob", "MREC", "m", 4, 300, 250, true, true};
  // The last flag is false here and true in the two slots above; that keeps this one from being
  // drawn.
  sdk::BannerSlot hidden{3, "AdMob", "Collapsible", "c", 0, 0, 50, true, false};
  auto frame =
      sdk::TestAdPresenter::Compose({maxBanner, mrec, hidden}, std::nullopt, std::string("Logs Enabled"), 1920, 1080);
  // Two visible banners and one toast. The banners come first, in the order given, and the toast
  // last, which the indexes below rely on.
  ASSERT_EQ(frame.boxes.size(), 3U) << "hidden banners are not drawn";
  const auto& b = frame.boxes[0];
  // The slot was given a width of 0, which is drawn as the whole width of the screen.
  EXPECT_FLOAT_EQ(b.w, 1920.0F) << "full width";
  EXPECT_FLOAT_EQ(b.y + b.h, 1080.0F) << "bottom centre";
  const auto& m = frame.boxes[1];
  EXPECT_FLOAT_EQ(m.x, 0.0F) << "bottom left";
  // The slot is 300 wide and drawn at three times that size on a screen of 1920 by 1080.
  EXPECT_FLOAT_EQ(m.w, 900.0F);
  EXPECT_EQ(frame.boxes[2].label, "Logs Enabled");
  EXPECT_LT(frame.boxes[2].y + frame.boxes[2].h, b.y) << "the toast sits clear above the banner";
  EXPECT_FALSE(frame.closeButton);
  // Test ads are opaque, as real ones are: nothing of the game shows through them.
  EXPECT_FLOAT_EQ(b.fill.a, 1.0F);
  EXPECT_FLOAT_EQ(m.fill.a, 1.0F);

  sdk::FullScreenInfo rewarded;
  rewarded.label = "Test Ad: MAX Rewarded";
  rewarded.rewarded = true;
  rewarded.rewardSecondsLeft = 3.2;
  frame = sdk::TestAdPresenter::Compose({}, rewarded, std::nullopt, 1920, 1080);
  ASSERT_EQ(frame.boxes.size(), 1U);
  // The countdown rounds up: with 3.2 s left it shows 4, so it does not reach 0 while there is
  // still time to wait.
  EXPECT_EQ(frame.boxes[0].label, "Test Ad: MAX Rewarded  -  reward in 4 s");
  ASSERT_TRUE(frame.closeButton);
  EXPECT_FLOAT_EQ(frame.boxes[0].fill.a, 1.0F);

  sdk::max::MaxSdk max;
  max.LoadInterstitial("i");
  max.FillLoad("Interstitial");
  max.ShowInterstitial("i");
  frame = sdk::TestAdPresenter::Compose({}, max.OnScreen(), std::nullopt, 800, 600);
  // A point outside the close button changes nothing: Click returns false and the ad stays on
  // screen.
  EXPECT_FALSE(sdk::TestAdPresenter::Click(max, frame, {10, 500}));
  EXPECT_TRUE(max.OnScreen());
  auto c = *frame.closeButton;
  // The button's place is taken from the composed frame, so the test survives a change of layout.
  // The ad has to be gone when Click returns, as no Flush follows.
  EXPECT_TRUE(sdk::TestAdPresenter::Click(max, frame, {c.x + c.w / 2, c.y + c.h / 2}));
  EXPECT_FALSE(max.OnScreen());
}

}  // namespace

namespace {

// The overlays read the installed SDKs and the toast board each late frame.
TEST(Overlays, DrawTheShownAdsWithACloseButtonAndTheToastForItsDuration) {
  auto set = sdk::MakeManual();
  // The test drives the simulator through set.max, while the overlay finds the same one through
  // the installed set.
  sdk::Install(set);
  {
    // The inner scope destroys the engine with its overlays before the SDKs are uninstalled, so no
    // overlay draws a frame without them.
    eng::Engine engine;
    eng::FrameDriver driver(engine);
    auto& ads = sdk::TestAdOverlay::Create(engine);
    auto& toasts = android::ToastOverlay::Create(engine);
    // The board outlives a single engine, so a toast left by an earlier test is cleared first.
    android::ToastBoard::Get().Clear();
    set.max->CreateBanner("b", sdk::max::BannerPosition::TopCenter);
    set.max->FillLoad("Banner");
    driver.Step();
    EXPECT_TRUE(ads.frame().boxes.empty()) << "a loaded banner shows only once shown";
    set.max->ShowBanner("b");
    set.max->LoadInterstitial("i");
    set.max->FillLoad("Interstitial");
    set.max->ShowInterstitial("i");
    driver.Step();
    ASSERT_EQ(ads.frame().boxes.size(), 2U);
    EXPECT_EQ(ads.frame().boxes[0].label, "Test Ad: MAX Banner");
    EXPECT_FLOAT_EQ(ads.frame().boxes[0].y, 0.0F) << "top centre";
    EXPECT_EQ(ads.frame().boxes[1].label, "Test Ad: MAX Interstitial");
    ASSERT_TRUE(ads.frame().closeButton);
    // The SDK drops the ad at once, but the overlay's frame is rebuilt only by the next step,
    // which is why the button is checked after one.
    ads.CloseClicked();
    EXPECT_FALSE(set.max->OnScreen());
    driver.Step();
    EXPECT_FALSE(ads.frame().closeButton);

    android::ToastBoard::Get().Show("Logs Enabled", false);
    driver.Step();
    EXPECT_TRUE(toasts.showing());
    EXPECT_EQ(toasts.text()->text, "Logs Enabled");
    // Together with the steps on either side this stays under the 2 s of a short toast; the
    // further 0.2 s goes past it.
    driver.StepSeconds(1.9F);
    EXPECT_TRUE(toasts.showing());
    driver.StepSeconds(0.2F);
    EXPECT_FALSE(toasts.showing()) << "a short toast lasts 2 s";

    // Over a bottom banner, on every screen shape: the toast stays above it, whole.
    set.max->HideBanner("b");
    set.max->CreateBanner("bottom", sdk::max::BannerPosition::BottomCenter);
    set.max->FillLoad("Banner");
    set.max->ShowBanner("bottom");
    for (auto [w, h] : {std::pair(1920, 1080), std::pair(1280, 720), std::pair(2400, 1080), std::pair(1440, 1080)}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      engine.SetScreenSize(w, h);
      android::ToastBoard::Get().Show("Sorry, No Internet Connection!", false);
      driver.Step();
      toasts.gameObject().GetComponent<eng::ui::Canvas>()->UpdateLayout();  // no UI system runs here
      // The interstitial was closed and the top banner hidden above, so the bottom banner is the
      // only box left.
      ASSERT_EQ(ads.frame().boxes.size(), 1U);
      const sdk::OverlayBox& banner = ads.frame().boxes[0];
      eng::Vec2 c[4];
      toasts.text()->rectTransform().GetScreenCorners(c);
      // Taking the extremes of all four corners makes the check independent of their order. y
      // grows downwards, so the smallest value is the top edge.
      const float top = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
      const float bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
      EXPECT_GT(top, 0.0F);
      EXPECT_LT(bottom, banner.y) << "clear above the banner";
      EXPECT_GT(std::min({c[0].x, c[1].x, c[2].x, c[3].x}), 0.0F);
      EXPECT_LT(std::max({c[0].x, c[1].x, c[2].x, c[3].x}), static_cast<float>(w));
      // Longer than a short toast lasts, so the next screen size starts with none left over.
      driver.StepSeconds(2.1F);
    }
  }
  sdk::Install({});
}

}  // namespace
