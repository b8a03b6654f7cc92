/*
 * Follows the ad settings from the remote config service into memory and the "RemoteValues" entry
 * of the store. A test hands the service a JSON answer and a status, has the fetcher ask for it,
 * then compares the settings, the stored text and the log lines. ResetRemoteSettings plays the
 * part of a new run, after which the next read comes from the store. A usable answer replaces just
 * the fields it names with the right type; a failed, pending, empty or unreadable one leaves
 * everything as it was.
 */
#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"
#include "startup/FetchAdsRemoteSettings.h"

namespace {

// Compared as plain text, so the order and spacing of the fields count: a field added to the
// settings or moved must be changed here too.
constexpr const char* kDefaults =
    R"({"ShowMediationOn2GB":false,"ShowInternetPopup":true,"UseInAppReviewSDK":true,"ShowFakeRatingPanel":true,)"
    R"("UseAdmobSDK":true,"UseAdmobAppopen":true,"UseAdmobCollapsible":true,"NextInterstitialDelay":20,)"
    R"("BannerRefreshRate":10,"MRecRefreshRate":10})";

class Remote : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    eng::Debug::SetEnabled(true);  // the manager switched the debug log off ("UseLogs" unset)
  }
  sdk::RemoteConfigSdk& service() { return *world.sdks.remoteConfig; }
  // One fetch, answered in the next frame.
  void Fetch(const nlohmann::json& config,
             sdk::RemoteConfigSdk::RequestStatus status = sdk::RemoteConfigSdk::RequestStatus::Success) {
    // The answer and its status are set before Initialize, which makes the request that receives
    // them.
    service().SetConfig(config);
    service().SetStatus(status);
    manager().RemoteConfig->Initialize();
    driver.Step(2);
  }
};

TEST_F(Remote, FirstReadStoresAndLogsTheDefaults) {
  // Both copies have to go, the one in memory and the stored one, or the read below would return
  // them instead of the defaults.
  AdsManager::ResetRemoteSettings();
  eng::PlayerPrefs::DeleteKey("RemoteValues");
  eng::LogCapture log;
  EXPECT_EQ(AdsManager::RemoteSettings().NextInterstitialDelay, 20);
  EXPECT_EQ(eng::PlayerPrefs::GetString("RemoteValues"), kDefaults);
  EXPECT_EQ(AdsRemoteSettings{}.ToJson(), kDefaults);
  const std::string expected = "Local RemoteValues : " + std::string(kDefaults);
  EXPECT_TRUE(log.Contains(expected));
  AdsManager::RemoteSettings();
  EXPECT_EQ(log.Count("Local RemoteValues"), 1) << "read once per run";
}

TEST_F(Remote, AFetchedPartialRecordKeepsTheOtherDefaultsAndPacesAt40Seconds) {
  eng::LogCapture log;
  Fetch({{"AdsSettings", {{"NextInterstitialDelay", 40}, {"Unknown", 1}}}});
  std::string expected = kDefaults;
  // Replaces the first "20" in the text, which is the value of NextInterstitialDelay. A new field
  // placed earlier with 20 in its name or value would be hit instead.
  expected.replace(expected.find("20"), 2, "40");
  EXPECT_EQ(AdsManager::RemoteSettings().NextInterstitialDelay, 40);
  EXPECT_EQ(eng::PlayerPrefs::GetString("RemoteValues"), expected);
  EXPECT_TRUE(log.Contains("Cloud RemoteValues : " + expected));
  EXPECT_EQ(service().fetchCount(), 1);
  manager().ExtendInterstitialTime();
  // InterstitialTimer holds a moment, not a duration, so the current time is taken off before
  // comparing with 40.
  EXPECT_NEAR(manager().InterstitialTimer - eng::Time::time(), 40.0F, 1e-3F);
}

TEST_F(Remote, EmptyFailedPendingAndBadAnswersChangeNothing) {
  eng::LogCapture log;
  // A copy on purpose: a reference would follow changes, and the comparison at the end would
  // always hold.
  AdsRemoteSettings before = AdsManager::RemoteSettings();
  using S = sdk::RemoteConfigSdk::RequestStatus;
  Fetch({{"AdsSettings", nlohmann::json::object()}});
  Fetch(nlohmann::json::object());  // key absent: "{}"
  Fetch({{"AdsSettings", {{"NextInterstitialDelay", 5}}}}, S::Failed);
  Fetch({{"AdsSettings", {{"NextInterstitialDelay", 5}}}}, S::Pending);
  EXPECT_EQ(log.Count("Cloud RemoteValues"), 0);
  // Emptied so that the count below belongs to the next fetch alone.
  android::TBMonetization::ClearLines();
  Fetch({{"AdsSettings", "{\"NextInterstitialDelay\": 5"}});  // not JSON
  EXPECT_EQ(android::TBMonetization::Lines().size(), 1U) << "one log line";
  android::TBMonetization::ClearLines();
  // The brackets all close, but they nest 70000 deep. Such an answer must be turned down with one
  // log line like broken text, not exhaust the stack.
  Fetch({{"AdsSettings",
          R"({"NextInterstitialDelay": 5, "x": )" + std::string(70000, '[') + std::string(70000, ']') + "}"}});
  EXPECT_EQ(android::TBMonetization::Lines().size(), 1U) << "one log line";
  EXPECT_EQ(AdsManager::RemoteSettings(), before);
  EXPECT_EQ(log.Count("Cloud RemoteValues"), 0);
}

TEST_F(Remote, AFieldOfTheWrongTypeKeepsItsDefault) {
  // Three fields do not fit: a string for a number, a number for a bool, and 5000000000, which is
  // above the 32-bit limit of 2147483647. Each is dropped on its own with one log line, while the
  // fourth still applies.
  Fetch({{"AdsSettings",
          {{"NextInterstitialDelay", "40"},
           {"ShowInternetPopup", 0},
           {"BannerRefreshRate", 5000000000LL},
           {"ShowMediationOn2GB", true}}}});
  const AdsRemoteSettings& s = AdsManager::RemoteSettings();
  EXPECT_EQ(s.NextInterstitialDelay, 20);
  EXPECT_TRUE(s.ShowInternetPopup);
  EXPECT_EQ(s.BannerRefreshRate, 10);
  EXPECT_TRUE(s.ShowMediationOn2GB);
  EXPECT_EQ(android::TBMonetization::Lines().size(), 3U);
}

TEST_F(Remote, ACorruptCacheReadsAsTheDefaultsAndIsWrittenAgain) {
  eng::PlayerPrefs::SetString("RemoteValues", "{\"NextInterstitialDelay\":");
  AdsManager::ResetRemoteSettings();  // the next run reads the cache
  EXPECT_EQ(AdsManager::RemoteSettings(), AdsRemoteSettings{});
  EXPECT_EQ(eng::PlayerPrefs::GetString("RemoteValues"), kDefaults);
}

TEST_F(Remote, TheNextRunStartsFromTheCacheAndAFailedFetchKeepsIt) {
  Fetch({{"AdsSettings", {{"NextInterstitialDelay", 33}, {"ShowInternetPopup", false}}}});
  AdsManager::ResetRemoteSettings();  // a new run with the same store
  // The 5 arrives with a failed status, so the cached 33 must win.
  Fetch({{"AdsSettings", {{"NextInterstitialDelay", 5}}}}, sdk::RemoteConfigSdk::RequestStatus::Failed);
  EXPECT_EQ(AdsManager::RemoteSettings().NextInterstitialDelay, 33);
  EXPECT_FALSE(AdsManager::RemoteSettings().ShowInternetPopup);
}

TEST_F(Remote, RemovingTheFetcherUnsubscribesIt) {
  manager().RemoteConfig->Initialize();
  engine.Destroy(*manager().RemoteConfig);
  driver.Step();
  // A handler left behind would let the service call into a destroyed object.
  EXPECT_EQ(service().FetchCompleted.size(), 0U);
}

}  // namespace
