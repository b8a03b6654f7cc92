/*
 * Drives the MAX adapter against a simulated network and checks what it loads, shows, reports and
 * destroys. Most tests call Start, answer a pending load with FillLoad or FailLoad, and call
 * Settle before looking at the result. Delays are stepped through on the driver's clock, and some
 * tests stop the time scale to prove that a delay counts game time. Revenue is read back from the
 * records of second() and of the attribution service.
 */
#include "../monetization/MonetizationFixture.h"

namespace {

class AppLovin : public MonetizationTest {
 protected:
  // Builds the manager without starting the networks, so a test can still change fields such as
  // IsForFamily that must be in place before start-up.
  void SetUp() override { Build(); }
  void Start() { StartNetworks(true, false); }
  const std::string& unit() { return manager().MaxBanner; }
};

TEST_F(AppLovin, StartsWithItsKeyUnitsAndVerboseSwitchAndRegistersTheTestDevice) {
  manager().TestAds = true;
  eng::PlayerPrefs::SetInt("UseLogs", 1);
  maxAdapter().Initialize();
  auto r = max().startRecord();
  EXPECT_EQ(r.sdkKey, manager().MaxSDKKey);
  EXPECT_EQ(r.adUnits, (std::vector<std::string>{manager().MaxInterstitial, manager().MaxRewarded, manager().MaxBanner,
                                                 manager().MaxAppopen}));
  EXPECT_EQ(r.verbose, true);
  ASSERT_EQ(r.testDevices.size(), 1U);
  EXPECT_EQ(r.testDevices[0], AdsManager::GetAdvertisingID());
  // In the retry test below, this form with true starts a load. Asked right after Initialize it
  // must not, which the empty load list confirms.
  EXPECT_FALSE(maxAdapter().HasInterstitial(true));
  EXPECT_TRUE(max().Loads().empty());
}

TEST_F(AppLovin, InitialisationCreatesTheBannerLoadsInterstitialAndAppOpenAndRewardedAfterFiveSeconds) {
  Start();
  EXPECT_EQ(max().Loads("Interstitial").size(), 1U);
  EXPECT_EQ(max().Loads("AppOpen").size(), 1U);
  EXPECT_TRUE(max().Loads("Rewarded").empty());
  driver.SetTimeScale(0);  // the delay is game time
  driver.StepSeconds(10);
  EXPECT_TRUE(max().Loads("Rewarded").empty());
  driver.SetTimeScale(1);
  // 4.9 s and then 0.2 s more bracket the five-second delay: nothing at 4.9, one load by 5.1. The
  // ten seconds stepped at scale 0 add nothing to it.
  driver.StepSeconds(4.9F);
  EXPECT_TRUE(max().Loads("Rewarded").empty());
  driver.StepSeconds(0.2F);
  EXPECT_EQ(max().Loads("Rewarded").size(), 1U);
  auto b = max().banner(unit());
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->autoRefresh);
  EXPECT_EQ(b->extras, (sdk::Extras{{"adaptive_banner", "true"}}));
  EXPECT_EQ(b->background, (sdk::max::Color{0, 0, 0, 1}));
}

TEST_F(AppLovin, FamilyAppsGetNoAppOpenAds) {
  manager().IsForFamily = true;
  Start();
  EXPECT_TRUE(max().Loads("AppOpen").empty());
  // Empty handler lists show that the adapter skipped its subscriptions as well as the load.
  EXPECT_EQ(max().AppOpen.OnAdLoadedEvent.size(), 0U);
  EXPECT_EQ(max().AppOpen.OnAdHiddenEvent.size(), 0U);
}

// Each row repositions the banner and then calls HasBanner, which answers false but creates the
// replacement; only that new banner carries the row's position and width. Half sets a width of
// 320, while Full leaves the width unset.
TEST_F(AppLovin, BannerPositionAndWidthFollowTheManager) {
  struct Case {
    int pos{};
    AdsManager::BannerWidth width{};
    sdk::max::BannerPosition expected{};
    std::optional<float> setWidth;
  };
  const Case cases[] = {
      {6, AdsManager::BannerWidth::Half, sdk::max::BannerPosition::Centered, 320.0F},
      {0, AdsManager::BannerWidth::Full, sdk::max::BannerPosition::TopCenter, std::nullopt},
      {1, AdsManager::BannerWidth::Full, sdk::max::BannerPosition::BottomCenter, std::nullopt},
  };
  Start();
  EXPECT_EQ(max().banner(unit())->position, sdk::max::BannerPosition::BottomCenter) << "the default position 1";
  for (const Case& c : cases) {
    manager().RepositionBanner(c.pos, c.width);
    EXPECT_FALSE(max().banner(unit())) << "repositioning destroys the banner";
    EXPECT_FALSE(maxAdapter().HasBanner()) << "and the next test re-creates it";
    auto b = max().banner(unit());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->position, c.expected);
    EXPECT_EQ(b->width, c.setWidth);
  }
}

// One automatic retry is allowed until an ad has been found ready. The load count runs 1 at
// start-up, 2 after the delayed retry, 3 from HasInterstitial(true), 4 from RequestInterstitial
// and 5 from the re-armed retry.
TEST_F(AppLovin, AFailedLoadRetriesOnceAfterTwoSecondsUntilAReadyAdRearmsIt) {
  Start();
  auto loads = [&] { return max().Loads("Interstitial").size(); };
  ASSERT_EQ(loads(), 1U);
  max().FailLoad("Interstitial");
  Settle();
  driver.SetTimeScale(0);  // the retry waits on the game clock
  driver.StepSeconds(5);
  EXPECT_EQ(loads(), 1U);
  driver.SetTimeScale(1);
  driver.StepSeconds(1.9F);
  EXPECT_EQ(loads(), 1U);
  driver.StepSeconds(0.2F);
  EXPECT_EQ(loads(), 2U) << "one delayed retry";
  max().FailLoad("Interstitial");
  Settle();
  driver.StepSeconds(3);
  EXPECT_EQ(loads(), 2U) << "no second retry";

  // With the retry used up, asking with true starts a load directly, so a spent retry does not end
  // loading for good.
  EXPECT_FALSE(maxAdapter().HasInterstitial(true));
  ASSERT_EQ(loads(), 3U);
  max().FillLoad("Interstitial");
  Settle();
  EXPECT_TRUE(maxAdapter().HasInterstitial(false)) << "finding one ready re-arms the retry";
  maxAdapter().RequestInterstitial();
  max().FailLoad("Interstitial");
  Settle();
  driver.StepSeconds(2.1F);
  EXPECT_EQ(loads(), 5U);
}

TEST_F(AppLovin, RewardedRetryFollowsTheSameRule) {
  Start();
  // The first rewarded load is made five seconds after start-up; before that there would be no
  // pending load to fail.
  driver.StepSeconds(5.1F);
  max().FailLoad("Rewarded");
  max().FailLoad("Rewarded");  // nothing pending: no effect
  Settle();
  driver.StepSeconds(2.1F);
  EXPECT_EQ(max().Loads("Rewarded").size(), 2U);
  max().FailLoad("Rewarded");
  Settle();
  driver.StepSeconds(2.1F);
  EXPECT_EQ(max().Loads("Rewarded").size(), 2U);
}

// An interstitial has no earned-reward callback, so the close is what runs OnRewardComplete, which
// was set before the show. The event keeps the placement's spelling, UnlockChar, while the revenue
// record holds it in lower case.
TEST_F(AppLovin, InterstitialClosedForARewardReportsRewardedIntRunsItOnceAndPaysAsInterstitial) {
  Start();
  max().FillLoad("Interstitial");
  Settle();
  int rewards = 0;
  manager().OnRewardComplete = [&] { ++rewards; };
  AnalyticsManager::PlacementName = "UnlockChar";
  maxAdapter().ShowInterstitial();
  max().SetNetworkName("Sandbox Exchange");
  max().Pay("Interstitial", 0.01);
  max().CloseFullScreen();
  Settle();
  EXPECT_EQ(rewards, 1);
  auto events = second().log().Records("event");
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0]["body"], R"({"RewardedInt":"UnlockChar"})");
  auto revenue = second().log().Records("ad_revenue");
  ASSERT_EQ(revenue.size(), 1U);
  EXPECT_EQ(revenue[0]["adType"], "interstitial");
  EXPECT_EQ(revenue[0]["adNetwork"], "Sandbox Exchange");
  EXPECT_EQ(revenue[0]["placementName"], "unlockchar");
  EXPECT_EQ(max().Loads("Interstitial").size(), 2U) << "the next one preloads";
}

TEST_F(AppLovin, AppOpenShowsOnceAtATimeAndBringsTheBannerBackOnlyIfItWasWanted) {
  for (bool wanted : {true, false}) {
    SCOPED_TRACE(wanted ? "banner wanted" : "no banner");
    // The second pass goes on with the adapter started by the first, which is why the number of
    // shows adds up: 1 after the first pass and 2 after the second.
    if (!maxAdapter().initialized()) Start();
    max().FillLoad("Banner");
    Settle();
    if (wanted) {
      manager().ShowBanner();
    } else {
      manager().HideBanner();
    }
    ASSERT_TRUE(max().FillLoad("AppOpen"));
    Settle();
    maxAdapter().ShowAppOpen();
    Settle();
    EXPECT_TRUE(maxAdapter().m_IsShowingAppOpenAd.load());
    EXPECT_FALSE(max().banner(unit())->visible) << "banners hide for the app-open ad";
    maxAdapter().ShowAppOpen();
    EXPECT_EQ(max().shows().size(), wanted ? 1U : 2U) << "no second show while one is on screen";
    max().CloseFullScreen();
    Settle();
    EXPECT_FALSE(maxAdapter().m_IsShowingAppOpenAd.load());
    EXPECT_EQ(max().banner(unit())->visible, wanted);
    // Closing asks for the next app-open ad at once, and that pending load is the one the second
    // pass fills.
    EXPECT_EQ(max().PendingLoads("AppOpen"), 1);
  }
}

TEST_F(AppLovin, AutomaticAppOpenShowHappensAtMostOncePerRun) {
  Start();
  maxAdapter().ShowAppOpenOnLoad = true;
  max().FillLoad("AppOpen");
  Settle();
  EXPECT_EQ(max().shows().size(), 1U);
  max().CloseFullScreen();
  Settle();
  // The flag is set again by hand, so a cleared flag cannot be the reason that the second loaded
  // ad stays off the screen.
  maxAdapter().ShowAppOpenOnLoad = true;
  max().FillLoad("AppOpen");
  Settle();
  EXPECT_EQ(max().shows().size(), 1U) << "the loaded handler unsubscribed itself";
}

// Counts the banners created: none before start-up, even though HasBanner is asked, one from
// start-up, and a second when HasBanner is asked after the destruction. That last call still
// answers false, because the new banner has not loaded yet.
TEST_F(AppLovin, DestroyBannerBeforeInitialisationDoesNothingAfterItTheNextTestRecreates) {
  maxAdapter().DestroyBanner();
  EXPECT_FALSE(maxAdapter().HasBanner());
  EXPECT_EQ(max().bannersCreated(), 0);
  Start();
  EXPECT_EQ(max().bannersCreated(), 1);
  max().FillLoad("Banner");
  Settle();
  EXPECT_TRUE(maxAdapter().HasBanner());
  maxAdapter().DestroyBanner();
  EXPECT_FALSE(maxAdapter().bannerLoaded);
  EXPECT_FALSE(maxAdapter().HasBanner());
  EXPECT_EQ(max().bannersCreated(), 2);
}

// The records are checked by index, so the formats must be paid in this order: banner, app-open,
// interstitial, rewarded. Each full-screen ad is closed before the next one is shown. App-open
// revenue is filed under "other", and the banner's record carries no placement name.
TEST_F(AppLovin, RevenueOfEveryFormatIsReportedWithItsFormat) {
  Start();
  max().FillLoad("Banner");
  Settle();
  max().Pay("Banner", 0.001);
  max().FillLoad("AppOpen");
  Settle();
  maxAdapter().ShowAppOpen();
  max().Pay("AppOpen", 0.002);
  Settle();
  max().CloseFullScreen();
  max().FillLoad("Interstitial");
  Settle();
  maxAdapter().ShowInterstitial();
  max().Pay("Interstitial", 0.003);
  max().CloseFullScreen();
  Settle();
  driver.StepSeconds(5.1F);  // the first rewarded load
  ASSERT_TRUE(max().FillLoad("Rewarded"));
  Settle();
  maxAdapter().ShowRewardedAd();
  max().Pay("Rewarded", 0.004);
  Settle();
  auto revenue = second().log().Records("ad_revenue");
  ASSERT_EQ(revenue.size(), 4U);
  EXPECT_EQ(revenue[0]["adType"], "banner");
  EXPECT_FALSE(revenue[0].contains("placementName"));
  EXPECT_EQ(revenue[1]["adType"], "other");
  EXPECT_EQ(revenue[2]["adType"], "interstitial");
  EXPECT_EQ(revenue[3]["adType"], "rewarded");
  const char* units[] = {"Banner_", "AppOpen_", "Interstitial_", "Rewarded_"};
  auto attribution = world.sdks.attribution->log().Records("ad_revenue");
  ASSERT_EQ(attribution.size(), 4U);
  for (std::size_t i = 0; i < 4; ++i) {
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // unit has the prefix.
    EXPECT_EQ(attribution[i]["adRevenueUnit"].get<std::string>().rfind(units[i], 0), 0U) << "the format's name first";
  }
}

}  // namespace
