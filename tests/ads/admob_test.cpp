/*
 * Exercises the AdMob side of the ads layer against a simulated SDK that fills, fails, pays and
 * closes ads when a test says so. A test starts the adapter, answers a pending load with FillLoad
 * or FailLoad, and then reads the adapter, the manager or the recorded loads and events. An SDK
 * event is followed by Settle or a driver step before its effect is checked, because the adapter's
 * handling is queued.
 */
#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"

namespace {

class Admob : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    manager().CollapsibleID = "coll-unit";
  }
  // The flags are the reverse of those in the AppLovin tests: here AdMob starts and AppLovin does
  // not.
  void Start() { StartNetworks(false, true); }
};

TEST_F(Admob, StartsWithTheUnderAgeTagAndPreloadsBothFullScreenAds) {
  manager().IsForFamily = true;
  admobAdapter().Initialize();
  EXPECT_EQ(admob().requestConfiguration().tagForUnderAgeOfConsent, sdk::admob::TagForUnderAgeOfConsent::True);
  EXPECT_FALSE(admob().eventsOnMainThread());
  EXPECT_TRUE(admob().pauseOnBackground());
  // Passing true permits a load, yet before initialisation completes none may be started, as the
  // next check shows.
  EXPECT_FALSE(admobAdapter().HasInterstitial(true)) << "not initialised yet";
  EXPECT_TRUE(admob().Loads().empty());
  admob().CompleteInitialization();
  driver.Step();
  EXPECT_TRUE(admobAdapter().initialized());
  auto loads = admob().Loads();
  ASSERT_EQ(loads.size(), 2U);
  // The order is part of the check: the rewarded ad is requested before the interstitial.
  EXPECT_EQ(loads[0].format, "Rewarded");
  EXPECT_EQ(loads[1].format, "Interstitial");
  EXPECT_EQ(loads[1].adUnit, manager().InterstitialID);
  EXPECT_EQ(android::TBMonetization::Lines().front(), "I Initializing Admob...");
}

TEST_F(Admob, NoFamilyMeansAnExplicitNo) {
  admobAdapter().Initialize();
  EXPECT_EQ(admob().requestConfiguration().tagForUnderAgeOfConsent, sdk::admob::TagForUnderAgeOfConsent::False);
}

TEST_F(Admob, TestModeUsesThePublicTestUnits) {
  // Set before Start, so that the adapter picks its units with test mode already on.
  manager().TestAds = true;
  Start();
  EXPECT_EQ(admobAdapter().bannerAdUnit, AdConstants::GetAdmobTestID(AdFormat::Banner));
  EXPECT_EQ(admobAdapter().mrecAdUnit, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(admobAdapter().interAdUnitId, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(admobAdapter().rewardAdUnitId, "ca-app-pub-3940256099942544/5224354917");
  manager().ShowCollapsibleBanner();
  EXPECT_TRUE(admob().Loads("Collapsible").empty()) << "no test unit exists for the collapsible banner";
}

TEST_F(Admob, ReadinessTestLoadsOnlyWhenAsked) {
  Start();
  // Traces the flag of HasInterstitial: false only asks, true also starts a load when nothing is
  // ready. The count is 1 from initialisation, stays 1 after the failure and after asking with
  // false, becomes 2 after asking with true, and stays 2 once the ad is filled.
  admob().FailLoad("Interstitial");
  Settle();
  EXPECT_EQ(admob().Loads("Interstitial").size(), 1U) << "no automatic retry";
  EXPECT_FALSE(admobAdapter().HasInterstitial(false));
  EXPECT_EQ(admob().Loads("Interstitial").size(), 1U);
  EXPECT_FALSE(admobAdapter().HasInterstitial(true));
  EXPECT_EQ(admob().Loads("Interstitial").size(), 2U);
  admob().FillLoad("Interstitial");
  Settle();
  EXPECT_TRUE(admobAdapter().HasInterstitial(true));
  EXPECT_EQ(admob().Loads("Interstitial").size(), 2U);
}

TEST_F(Admob, RequestsCarryTheNonPersonalisedFlagButTheCollapsibleBannerOnlyItsOwnExtra) {
  // Zero means the player refused personalised ads, which the requests must carry as npa = 1. It
  // is set before Start because the full-screen ads are requested during initialisation.
  eng::PlayerPrefs::SetInt("UMP_isPersonalized", 0);
  Start();
  manager().ShowMREC();
  manager().ShowCollapsibleBanner();
  for (const char* f : {"Interstitial", "Rewarded", "MREC"}) {
    auto l = admob().Loads(f);
    ASSERT_FALSE(l.empty()) << f;
    EXPECT_EQ(l[0].extras, (sdk::Extras{{"npa", "1"}})) << f;
  }
  EXPECT_EQ(admob().Loads("Collapsible")[0].extras, (sdk::Extras{{"collapsible", "bottom"}}));
  // With the key gone the flag becomes "0", so a choice that was never stored does not count as a
  // refusal.
  eng::PlayerPrefs::DeleteKey("UMP_isPersonalized");
  EXPECT_EQ(admobAdapter().CreateAdRequest().extras.at("npa"), "0");
}

TEST_F(Admob, AnMrecThatLoadsAfterItWasHiddenIsHidden) {
  Start();
  manager().ShowMREC();
  auto banners = admob().Banners();
  ASSERT_EQ(banners.size(), 1U);
  EXPECT_EQ(banners[0].width, 300);
  EXPECT_EQ(banners[0].height, 250);
  EXPECT_EQ(banners[0].position, 4);
  // Leaves a view that is shown while MrecStatus is false. When the load completes, the status has
  // to win and the view ends up hidden.
  manager().HideMREC();
  manager().MrecStatus = false;
  admobAdapter().mrecView->Show();  // whatever the view did, the loaded event decides
  admob().FillLoad("MREC");
  Settle();
  EXPECT_FALSE(admob().Banners()[0].visible);
}

TEST_F(Admob, AFailedMrecIsDestroyedAndTheWishCleared) {
  Start();
  manager().ShowMREC();
  admob().FailLoad("MREC");
  Settle();
  EXPECT_FALSE(manager().MrecStatus);
  EXPECT_FALSE(admobAdapter().mrecView);
  EXPECT_TRUE(admob().Banners().empty());
}

TEST_F(Admob, CollapsibleBannerThatLoadsAfterHideStaysHiddenAndAFailedOneIsDestroyed) {
  Start();
  manager().ShowCollapsibleBanner();
  // The load is still pending when the banner is hidden, so filling it afterwards must not bring
  // the banner up.
  manager().HideCollapsibleBanner();
  admob().FillLoad("Collapsible");
  Settle();
  ASSERT_EQ(admob().Banners().size(), 1U);
  EXPECT_FALSE(admob().Banners()[0].visible);
  manager().ShowCollapsibleBanner();
  EXPECT_TRUE(admob().Banners()[0].visible) << "the existing view is shown again";
  EXPECT_EQ(admob().Loads("Collapsible").size(), 1U);

  // Destroying the view makes the next show create a new one with a fresh load, which can then be
  // failed.
  manager().DestroyCollapsibleBanner();
  manager().ShowCollapsibleBanner();
  admob().FailLoad("Collapsible");
  Settle();
  EXPECT_FALSE(admobAdapter()._bannerView);
  EXPECT_FALSE(admobAdapter()._CollBannerStatus);
}

TEST_F(Admob, InterstitialClosedWithAPendingRewardRunsItOnceReportsRewardedIntAndReloads) {
  Start();
  admob().FillLoad("Interstitial");
  Settle();
  int rewards = 0;
  // A reward callback that is pending while an interstitial is shown makes that ad count as a
  // rewarded one: its placement is reported as RewardedInt, and the callback is run once and then
  // cleared.
  manager().OnRewardComplete = [&] { ++rewards; };
  AnalyticsManager::PlacementName = "TestAds";
  admobAdapter().ShowInterstitial();
  Settle();
  // Read before the ad is closed, so the placement must be reported by the show itself.
  auto placements = second().log().Records("event");
  ASSERT_EQ(placements.size(), 1U);
  EXPECT_EQ(placements[0]["name"], "Placements");
  EXPECT_EQ(placements[0]["body"], R"({"RewardedInt":"TestAds"})");
  admob().CloseFullScreen();
  Settle();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(manager().OnRewardComplete);
  EXPECT_EQ(admob().PendingLoads("Interstitial"), 1) << "the next one is loading";
  admob().CloseFullScreen();  // a second close finds nothing
  Settle();
  EXPECT_EQ(rewards, 1);
}

TEST_F(Admob, RewardedAdGrantsOnTheEarnedRewardAndPaysWithItsUnit) {
  Start();
  admob().FillLoad("Rewarded");
  Settle();
  int rewards = 0;
  manager().OnRewardComplete = [&] { ++rewards; };
  admobAdapter().ShowRewardedAd();
  // No Settle comes before this check: the ad must be given up as soon as it is shown.
  EXPECT_FALSE(admobAdapter().HasRewarded(false)) << "a shown ad cannot be shown again";
  admob().Pay("Rewarded", 1500, "EUR");
  admob().EarnReward();
  Settle();
  // The ad is still open here, so earning the reward is enough to grant it. The next load is
  // checked after the close.
  EXPECT_EQ(rewards, 1);
  auto revenue = second().log().Records("ad_revenue");
  ASSERT_EQ(revenue.size(), 1U);
  EXPECT_EQ(revenue[0]["adUnitId"], manager().RewardedID);
  EXPECT_EQ(revenue[0]["adType"], "rewarded");
  admob().CloseFullScreen();
  Settle();
  EXPECT_EQ(admob().PendingLoads("Rewarded"), 1);
}

// The collapsible banner pays as the game's banner, under the banner unit rather than
// its own; the MREC and the interstitial pay under theirs.
TEST_F(Admob, PaidEventsReportTheirFormatAndAdUnit) {
  Start();
  manager().ShowCollapsibleBanner();
  manager().ShowMREC();
  admob().FillLoad("Collapsible");
  admob().FillLoad("MREC");
  admob().FillLoad("Interstitial");
  Settle();
  admobAdapter().ShowInterstitial();
  Settle();
  struct Case {
    const char* format;
    const char* adType;
    std::string adUnit;
  };
  const Case cases[] = {{"Collapsible", "banner", manager().BannerID},
                        {"MREC", "mrec", manager().MrecID},
                        {"Interstitial", "interstitial", manager().InterstitialID}};
  for (const auto& c : cases) {
    ASSERT_TRUE(admob().Pay(c.format, 1500)) << c.format;
    Settle();
    // Records add up over the test, so back() is the entry of the payment just made. The total of
    // 3 at the end shows that no payment was reported twice.
    auto revenue = second().log().Records("ad_revenue");
    ASSERT_FALSE(revenue.empty()) << c.format;
    EXPECT_EQ(revenue.back()["adType"], c.adType) << c.format;
    EXPECT_EQ(revenue.back()["adUnitId"], c.adUnit) << c.format;
  }
  EXPECT_EQ(second().log().Records("ad_revenue").size(), 3U);
  // Keeps the first case meaningful: with equal units, reporting the wrong one would go unnoticed.
  EXPECT_NE(manager().BannerID, manager().CollapsibleID);
}

TEST_F(Admob, ForegroundNotificationFromTheSdkThreadReachesTheManager) {
  Start();
  // The foreground notice comes from AdMob but the app-open ad from AppLovin, so the second
  // network is started by hand.
  manager().Applovin->Initialize();
  max().CompleteInitialization();
  driver.Step();
  driver.StepSeconds(6);
  admob().RaiseAppState(sdk::admob::AppState::Foreground);
  EXPECT_FLOAT_EQ(manager().AppOpenTimer, 0) << "nothing happens on the SDK thread";
  driver.Step();
  // The timer was still 0 after six seconds and passes 6 in a single step, so it is set by the
  // queued notification and not advanced frame by frame.
  EXPECT_GT(manager().AppOpenTimer, 6.0F);
  // One load comes from AppLovin's initialisation, the other from the attempt to show.
  EXPECT_EQ(max().Loads("AppOpen").size(), 2U) << "no ad ready: the show starts a load";
}

}  // namespace
