/*
 * Checks the ads manager's own rules without showing ads: a single instance, the banner position
 * mapping, the pending reward, the memory figure, the advertising ID, the guard on a second start
 * and the spreading of consent. Build() creates the manager; the tests then set its public fields,
 * the preferences or the simulated device and read back the fields, log lines and SDK records.
 * AdsManager::Instance is shared static state, so creating another manager has a different outcome
 * depending on whether it is set.
 */
#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"

namespace {

using Manager = MonetizationTest;

TEST_F(Manager, ASecondManagerRemovesItselfAndTheFirstStays) {
  Build();
  AdsManager* first = &manager();
  eng::GameObject& copy = engine.CreateObject("AdsManager (2)");
  copy.AddComponent<AdsManager>();
  driver.Step();
  EXPECT_EQ(AdsManager::Instance.get(), first);
  EXPECT_EQ(engine.Find("AdsManager (2)"), nullptr);
  EXPECT_EQ(first->gameObject().scene(), &engine.persistentScene());
  EXPECT_TRUE(device().neverSleep());
  EXPECT_TRUE(ThreadDispatcher::IsInitialized());
}

TEST_F(Manager, TheDebugLogFollowsTheLogSwitchWhenTheManagerIsCreated) {
  Build();
  EXPECT_FALSE(eng::Debug::IsEnabled());
  eng::PlayerPrefs::SetInt("UseLogs", 1);
  // With Instance still set, the new manager would count as a duplicate and remove itself.
  AdsManager::Instance.reset();
  engine.CreateObject("Other").AddComponent<AdsManager>();
  EXPECT_TRUE(eng::Debug::IsEnabled());
}

TEST_F(Manager, MaxBannerPositionTable) {
  Build();
  // Codes outside 0 to 6 fall back to 7, the same result as code 1; -1 and 7 test both edges.
  const std::pair<int, int> table[] = {{0, 1}, {1, 7}, {2, 0}, {3, 2}, {4, 6}, {5, 8}, {6, 3}, {-1, 7}, {7, 7}};
  for (auto [code, maxCode] : table) {
    manager().BannerPos = code;
    EXPECT_EQ(manager().MaxBannerPos(), maxCode) << "banner position " << code;
  }
}

TEST_F(Manager, RewardRunsOnceAndIsCleared) {
  Build();
  manager().InvokeReward();  // nothing pending: nothing happens
  EXPECT_FALSE(manager().OnRewardComplete);
  int runs = 0;
  manager().OnRewardComplete = [&] { ++runs; };
  // A pending reward callback is what turns the next interstitial into a rewarded one; there is no
  // separate flag to set here.
  EXPECT_EQ(manager().InterstitialType(), AdFormat::RewardedInt);
  manager().InvokeReward();
  manager().InvokeReward();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(manager().InterstitialType(), AdFormat::Interstitial);
}

TEST_F(Manager, MemoryIsMeasuredOnceInTenthsOfAGigabyteRoundedUp) {
  Build();
  // Megabytes are divided by 1024 and rounded up to a tenth: 3748 / 1024 is 3.66 and gives 3.7,
  // while 2049 is just above 2.0 and gives 2.1.
  const std::pair<int, float> table[] = {{3748, 3.7F}, {4096, 4.0F}, {2048, 2.0F}, {2049, 2.1F}};
  for (auto [mb, gb] : table) {
    // Setting -1 discards the cached figure, so Ram() measures again for this row.
    manager().RamSize = -1;
    device().SetSystemMemory(mb);
    EXPECT_FLOAT_EQ(manager().Ram(), gb) << mb << " MB";
  }
  device().SetSystemMemory(8192);
  // The last row left 2.1 in the cache; a new measurement would give 8.0.
  EXPECT_FLOAT_EQ(manager().Ram(), 2.1F) << "cached";
}

TEST_F(Manager, AdvertisingIdIsStablePerInstallationAndNoneWithoutActivity) {
  Build();
  auto id = AdsManager::GetAdvertisingID();
  ASSERT_TRUE(id);
  // 36 characters is the length of a UUID written with hyphens.
  EXPECT_EQ(id->size(), 36U);
  EXPECT_EQ(AdsManager::GetAdvertisingID(), id);
  android::SetActivityAvailable(false);
  EXPECT_FALSE(AdsManager::GetAdvertisingID());
}

TEST_F(Manager, SecondStartOfTheNetworksIsRefusedWithAnError) {
  Build();
  manager().Initialize_AdNetworks();
  manager().Initialize_AdNetworks();
  auto lines = android::TBMonetization::Lines();
  // The second call adds one error line and no second "Initializing" line, so it stops before the
  // start-up begins.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "E Ads v3.0.0 already Initialized"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "I Initializing Ads v3.0.0"), 1);
}

TEST_F(Manager, ConsentIsHandedToTheAttributionSdkTheAnalyticsSdkAndMax) {
  Build();
  // Inside the European area with personalisation refused: the area flag goes out as "1" and both
  // ad permissions as "0".
  eng::PlayerPrefs::SetInt("UMP_isEurArea", 1);
  eng::PlayerPrefs::SetInt("UMP_isPersonalized", 0);
  AdsManager::ApplyConsentSettings();
  auto sharing = world.sdks.attribution->log().Records("third_party_sharing");
  ASSERT_EQ(sharing.size(), 1U);
  // The enabled field stays null, so the record carries the granular options without switching
  // sharing on or off.
  EXPECT_TRUE(sharing[0]["enabled"].is_null());
  auto opts = sharing[0]["granularOptions"];
  ASSERT_EQ(opts.size(), 3U);
  EXPECT_EQ(opts[0]["key"], "eea");
  EXPECT_EQ(opts[0]["value"], "1");
  EXPECT_EQ(opts[1]["key"], "ad_personalization");
  EXPECT_EQ(opts[1]["value"], "0");
  EXPECT_EQ(opts[2]["key"], "ad_user_data");
  EXPECT_EQ(opts[2]["value"], "0");
  EXPECT_EQ(max().startRecord().hasUserConsent, false);
  auto consent = world.sdks.analytics->log().Records("consent");
  ASSERT_EQ(consent.size(), 1U);
  EXPECT_EQ(consent[0]["signals"][0]["status"], "denied");
}

}  // namespace
