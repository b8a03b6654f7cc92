/*
 * Checks how the ads manager chooses between MAX and AdMob, and when it shows nothing. Each test
 * fills or fails pending loads, settles, and then calls the manager as the game would.
 * Interstitials must get past a pause and a ping, so tests call Ping before looking for one, while
 * rewarded requests show at once. InterstitialTimer and AppOpenTimer hold the game time that must
 * be passed before the next such ad. The banner tests follow what the game last asked for through
 * failed loads, overlapping hides and start-up.
 */
#include <cmath>

#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"

namespace {

class Operations : public MonetizationTest {
 protected:
  // The collapsible unit is set after Build and before the networks start. The 5.1 s step then
  // leaves a MAX rewarded load pending, which tests can fill straight away.
  void SetUp() override {
    Build();
    manager().CollapsibleID = "coll-unit";
    StartNetworks();
    driver.StepSeconds(5.1F);  // MAX asks for its first rewarded ad now
  }
  // Lets the ping check before an interstitial answer (40 ms round trip).
  void Ping() { driver.Step(10); }
  // Counts the shows since the test began, closed ads included, so the expected number only grows.
  std::size_t maxShows() { return max().shows().size(); }
  int admobFullScreenShown = 0;
};

// The pause is bracketed from both sides: a request 10 s after the first show is refused and one
// after 10 + 11 = 21 s goes through. The timer is then set by hand to test the boundary itself.
TEST_F(Operations, InterstitialPacingOnTheGameClock) {
  ASSERT_TRUE(max().FillLoad("Interstitial"));
  Settle();
  manager().ShowInterstitial("LevelComplete");
  Ping();
  ASSERT_EQ(maxShows(), 1U);
  EXPECT_EQ(AnalyticsManager::PlacementName, "LevelComplete");
  max().CloseFullScreen();
  Settle();
  ASSERT_TRUE(max().FillLoad("Interstitial"));
  Settle();

  driver.StepSeconds(10);
  EXPECT_FALSE(manager().HasInterstitial()) << "paced, although one is loaded";
  // Taken before the refused request, so an equal count afterwards shows that the request ended
  // before it reached an adapter that could start a load.
  std::size_t loads = max().Loads("Interstitial").size();
  manager().ShowInterstitial("LevelComplete");
  Ping();
  EXPECT_EQ(maxShows(), 1U) << "10 s after the first: nothing";
  EXPECT_EQ(max().Loads("Interstitial").size(), loads) << "neither asking nor a paced show starts a load";
  EXPECT_TRUE(device().record().pingedAddresses.size() == 1U) << "a paced show does not even ping";

  driver.StepSeconds(11);
  EXPECT_TRUE(manager().HasInterstitial());
  manager().ShowInterstitial("LevelComplete");
  Ping();
  EXPECT_EQ(maxShows(), 2U) << "21 s after the first: shown again";
  EXPECT_EQ(device().record().pingedAddresses.back(), "8.8.8.8");

  max().CloseFullScreen();
  Settle();
  ASSERT_TRUE(max().FillLoad("Interstitial"));
  Settle();
  driver.SetTimeScale(0);
  driver.StepSeconds(30);
  EXPECT_FALSE(manager().HasInterstitial()) << "30 s of real time with the game paused: still paced";
  // On the end of the pause itself: still paced, the clock must be past it.
  manager().InterstitialTimer = eng::Time::time();
  EXPECT_FALSE(manager().HasInterstitial());
  const std::size_t pings = device().record().pingedAddresses.size();
  manager().ShowInterstitial("LevelComplete");
  EXPECT_EQ(device().record().pingedAddresses.size(), pings) << "no check on the boundary";
  // nextafter gives the largest float below the current time, the smallest change that puts the
  // clock past the timer. With the equality case above, it pins the comparison as strictly
  // greater.
  manager().InterstitialTimer = std::nextafter(eng::Time::time(), 0.0F);
  EXPECT_TRUE(manager().HasInterstitial());
  manager().ShowInterstitial("LevelComplete");
  // Time starts again only after the request was accepted; had it run earlier, the clock could
  // have passed the timer by itself and the boundary would not be tested.
  driver.SetTimeScale(1);
  Ping();
  EXPECT_EQ(maxShows(), 3U) << "just past the pause";
}

TEST_F(Operations, TheRemoteDelaySetsThePause) {
  AdsRemoteSettings s;
  s.NextInterstitialDelay = 40;
  AdsManager::SetRemoteSettings(s);
  max().FillLoad("Interstitial");
  Settle();
  manager().ShowInterstitial("LevelComplete");
  Ping();
  // The timer becomes the time of the show plus 40 s. The tolerance of 0.2 s covers the frames
  // that Ping steps between the show and this line.
  EXPECT_NEAR(manager().InterstitialTimer, eng::Time::time() + 40.0F, 0.2F);
}

TEST_F(Operations, ARewardedInterstitialBypassesThePauseOnceAndRewardsOnClose) {
  max().FillLoad("Interstitial");
  Settle();
  manager().ShowInterstitial("LevelComplete");
  Ping();
  max().CloseFullScreen();
  Settle();
  max().FillLoad("Interstitial");
  Settle();
  int rewards = 0;
  // The form with a callback gets past the pause that the first show started. The reward is still
  // 0 while the ad is on screen and becomes 1 on its close.
  manager().ShowInterstitial([&] { ++rewards; }, "TestAds");
  Ping();
  ASSERT_EQ(maxShows(), 2U);
  EXPECT_EQ(rewards, 0);
  max().CloseFullScreen();
  Settle();
  EXPECT_EQ(rewards, 1);
  // Closing an interstitial runs whatever callback is pending, so one left over here would pay out
  // when an ordinary ad closes.
  manager().ShowInterstitial("LevelComplete");
  EXPECT_FALSE(manager().OnRewardComplete) << "a plain request clears any pending reward";
}

TEST_F(Operations, InterstitialNeedsThePingAndFallsBackToAdmob) {
  admob().FillLoad("Interstitial");
  Settle();
  // The ping does answer after 110 ms, but too late to count. The refused request starts no pause,
  // so the next one can follow at once, and AdMob's loaded ad is still there for it.
  device().SetPingRoundTrip(110);
  manager().ShowInterstitial("Tool_Select");
  Ping();
  EXPECT_FALSE(admob().OnScreen()) << "a slow ping counts as offline";
  device().SetPingRoundTrip(40);
  // MAX has only an unanswered load here, so the manager asks it first, gets nothing, and goes on
  // to AdMob's filled interstitial.
  std::size_t maxLoads = max().Loads("Interstitial").size();
  manager().ShowInterstitial("Tool_Select");
  Ping();
  ASSERT_TRUE(admob().OnScreen());
  EXPECT_EQ(admob().OnScreen()->format, "Interstitial");
  EXPECT_EQ(max().Loads("Interstitial").size(), maxLoads + 1) << "MAX was asked first and started a load";
}

// The second request comes while the first one's ping is still out. It sends no ping of its own
// and does not lead to a second ad.
TEST_F(Operations, TwoShowsWhileAPingRunsGiveOneCheck) {
  max().FillLoad("Interstitial");
  Settle();
  manager().ShowInterstitial("a");
  manager().ShowInterstitial("b");
  Ping();
  EXPECT_EQ(maxShows(), 1U);
  EXPECT_EQ(device().record().pingedAddresses.size(), 1U);
}

// The four flags say which ads are loaded before the request; network and format say which one
// must appear.
struct RewardCase {
  const char* name;
  bool maxRewarded, maxInter, admobRewarded, admobInter;
  const char* network;  // "MAX", "AdMob" or "" (nothing shown)
  const char* format;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedOrder : public Operations, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedOrder, PicksTheFirstReadyInTheFixedOrder) {
  const RewardCase& c = GetParam();
  if (c.maxRewarded) max().FillLoad("Rewarded");
  if (c.maxInter) max().FillLoad("Interstitial");
  if (c.admobRewarded) admob().FillLoad("Rewarded");
  if (c.admobInter) admob().FillLoad("Interstitial");
  Settle();
  int rewards = 0;
  manager().ShowRewarded([&] { ++rewards; }, "UnlockChar");
  // For a case that expects nothing, this picks MAX, but the branch below checks both networks
  // itself and returns before shown is used.
  auto shown = std::string(c.network) == "AdMob" ? admob().OnScreen() : max().OnScreen();
  if (std::string(c.network).empty()) {
    EXPECT_FALSE(admob().OnScreen());
    EXPECT_FALSE(max().OnScreen());
    EXPECT_TRUE(manager().OnRewardComplete) << "the reward waits for a later request";
    return;
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->format, c.format);
  EXPECT_GT(manager().InterstitialTimer, eng::Time::time() + 19.0F) << "both pauses start with the show";
  EXPECT_GT(manager().AppOpenTimer, eng::Time::time() + 4.0F);
  // A rewarded ad pays when its reward is earned, an interstitial in its place when it closes.
  // Either way exactly one reward must arrive.
  if (shown->rewarded) {
    (std::string(c.network) == "AdMob" ? admob().EarnReward() : max().EarnReward());
  } else {
    max().CloseFullScreen();
  }
  Settle();
  EXPECT_EQ(rewards, 1);
}

// Each row takes the winner of the row before out of play, which gives the order MAX rewarded, MAX
// interstitial, AdMob rewarded. The last row shows that an AdMob interstitial alone is not used
// for a reward.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedOrder,
                         ::testing::Values(RewardCase{"all", true, true, true, true, "MAX", "Rewarded"},
                                           RewardCase{"maxInter", false, true, true, true, "MAX", "Interstitial"},
                                           RewardCase{"admobRewarded", false, false, true, true, "AdMob", "Rewarded"},
                                           RewardCase{"admobInterOnly", false, false, false, true, "", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// An ad is loaded, so the missing connection alone stops the request. The new callback does not
// run and the placement name is not taken over, which keeps a refused request out of later
// reports.
TEST_F(Operations, RewardedOfflineShowsTheLongToastAndKeepsThePendingReward) {
  max().FillLoad("Rewarded");
  Settle();
  std::function<void()> previous = [] {};
  manager().OnRewardComplete = previous;
  device().SetReachability(eng::NetworkReachability::NotReachable);
  bool ran = false;
  manager().ShowRewarded([&] { ran = true; }, "UnlockChar");
  EXPECT_FALSE(max().OnScreen());
  EXPECT_FALSE(ran);
  auto toasts = android::ToastBoard::Get().History();
  ASSERT_EQ(toasts.size(), 1U);
  EXPECT_EQ(toasts[0].text, "Sorry, No Internet Connection!");
  EXPECT_TRUE(toasts[0].isLong);
  EXPECT_NE(AnalyticsManager::PlacementName, "UnlockChar");
}

// HasRewarded accepts only a rewarded ad, while HasAnyRewarded also accepts a MAX interstitial.
// The load counts are compared because these tests may be called often, for instance to enable a
// button, and must not send requests.
TEST_F(Operations, AvailabilityTestsStartNoLoads) {
  std::size_t before = max().Loads().size() + admob().Loads().size();
  EXPECT_FALSE(manager().HasRewarded());
  EXPECT_FALSE(manager().HasAnyRewarded());
  EXPECT_FALSE(manager().HasInterstitial());
  EXPECT_EQ(max().Loads().size() + admob().Loads().size(), before);
  max().FillLoad("Interstitial");
  Settle();
  EXPECT_FALSE(manager().HasRewarded());
  EXPECT_TRUE(manager().HasAnyRewarded()) << "a MAX interstitial would stand in";
}

// The interstitial's show also sets AppOpenTimer, so returning to the game just after an ad does
// not bring up another. The app-open ad stays loaded throughout, so each refusal comes from the
// timer or from the state that was sent.
TEST_F(Operations, AppOpenQuietPeriodAfterAFullScreenAd) {
  max().FillLoad("Interstitial");
  max().FillLoad("AppOpen");
  Settle();
  manager().ShowInterstitial("LevelComplete");
  Ping();
  max().CloseFullScreen();
  Settle();
  driver.SetTimeScale(0);  // the quiet period counts game time
  driver.StepSeconds(30);
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  EXPECT_FALSE(max().OnScreen()) << "30 s of real time with the game paused";
  driver.SetTimeScale(1);
  driver.StepSeconds(3);
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  EXPECT_FALSE(max().OnScreen()) << "3 s after the interstitial";
  driver.StepSeconds(3);
  manager().OnAppStateChanged(AdsManager::AppState::Background);
  driver.Step();
  EXPECT_FALSE(max().OnScreen()) << "background does nothing";
  driver.SetTimeScale(0);  // hold the clock on the end of the quiet period itself
  manager().AppOpenTimer = eng::Time::time();
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  EXPECT_FALSE(max().OnScreen()) << "the clock must be past the quiet period";
  // One float step below the current time is enough to let the ad through, so only equality or a
  // later timer holds it back.
  manager().AppOpenTimer = std::nextafter(eng::Time::time(), 0.0F);
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  ASSERT_TRUE(max().OnScreen());
  EXPECT_EQ(max().OnScreen()->format, "AppOpen");
}

TEST_F(Operations, FamilyAppsAndThePrivacyPolicyKeepAppOpenAway) {
  max().FillLoad("AppOpen");
  Settle();
  // Opening the policy takes the player out of the game, and coming back arrives as Foreground;
  // the visit itself must keep the loaded app-open ad from greeting that return.
  manager().VisitPrivacyPolicy();
  EXPECT_EQ(device().record().openedUrls, (std::vector<std::string>{manager().PrivacyPolicy}));
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  EXPECT_FALSE(max().OnScreen());
  manager().PrivacyPolicy.clear();
  manager().VisitPrivacyPolicy();
  EXPECT_EQ(android::ToastBoard::Get().History().back().text, "PrivacyPolicy is missing!");
  EXPECT_FALSE(android::ToastBoard::Get().History().back().isLong);
  // Six seconds pass so that the refusal below rests on the family switch and not on the policy
  // visit.
  driver.StepSeconds(6);
  manager().IsForFamily = true;
  manager().OnAppStateChanged(AdsManager::AppState::Foreground);
  driver.Step();
  EXPECT_FALSE(max().OnScreen());
}

// On a new installation the first call is used up without touching the flag. The second call, with
// the same argument, is the one that clears it.
TEST_F(Operations, FirstLaunchSkipsTheFirstAutoShowChange) {
  maxAdapter().ShowAppOpenOnLoad = true;
  manager().SetAppOpenAutoShow(false);
  EXPECT_TRUE(maxAdapter().ShowAppOpenOnLoad.load()) << "first evaluation on a new installation";
  manager().SetAppOpenAutoShow(false);
  EXPECT_FALSE(maxAdapter().ShowAppOpenOnLoad.load());
}

// Follows one wish through three states: MAX still loading, so AdMob's banner is requested; MAX
// failed, so the collapsible shows; MAX refreshed, so the two swap places. The two banners must
// not be visible together, and once the game hides the banner a later refresh must not bring it
// back.
TEST_F(Operations, MaxBannerIsPreferredAndTheCollapsibleStandsInWhileItFails) {
  manager().ShowBanner();
  EXPECT_EQ(admob().Loads("Collapsible").size(), 1U) << "MAX has not loaded: AdMob's banner is asked for";
  max().FailLoad("Banner");
  admob().FillLoad("Collapsible");
  Settle();
  // Answers from the first banner of the format and looks at no later one. A banner counts only
  // when it is both visible and loaded.
  auto visible = [&](const std::string& format) {
    for (const auto& b : admob().Banners())
      if (b.format == format) return b.visible && b.loaded;
    return false;
  };
  EXPECT_TRUE(visible("Collapsible"));
  EXPECT_FALSE(max().banner(manager().MaxBanner)->visible);
  max().FillLoad("Banner");  // the automatic refresh brings a MAX banner
  Settle();
  EXPECT_FALSE(visible("Collapsible"));
  EXPECT_TRUE(max().banner(manager().MaxBanner)->visible);
  manager().HideBanner();
  max().FillLoad("Banner");
  Settle();
  EXPECT_FALSE(max().banner(manager().MaxBanner)->visible) << "a refresh while no banner is wanted stays hidden";
}

// HideAllBanners notes in the two WasActive fields what was wanted, and the resume goes by that.
// In the second round the game hid the banner itself beforehand, so there is no wish to restore.
TEST_F(Operations, HideAllThenResumeRestoresOnlyAWantedBanner) {
  max().FillLoad("Banner");
  Settle();
  manager().ShowBanner();
  manager().ShowMREC();
  manager().HideAllBanners();
  EXPECT_TRUE(manager().BannerWasActive);
  EXPECT_TRUE(manager().MrecWasActive);
  EXPECT_FALSE(max().banner(manager().MaxBanner)->visible);
  EXPECT_TRUE(manager().MrecStatus) << "the MREC itself is not hidden";
  manager().ResumeAllBanners();
  EXPECT_TRUE(max().banner(manager().MaxBanner)->visible);
  manager().HideBanner();
  manager().HideAllBanners();
  manager().ResumeAllBanners();
  EXPECT_FALSE(max().banner(manager().MaxBanner)->visible);
}

// A MAX banner that fails while the stand-by fails too leaves no banner on the screen:
// while one is wanted, the stand-by is asked for again every few seconds until one of
// them loads; not while none is wanted, or while a popup or full-screen ad hides them.
TEST_F(Operations, WhileABannerIsWantedAndNoneLoadsTheStandByIsAskedForAgain) {
  const struct {
    const char* name;
    bool wanted;
    bool held;
    bool asksAgain;
  } cases[] = {{"wanted", true, false, true}, {"not wanted", false, false, false}, {"held", true, true, false}};
  for (const auto& c : cases) {
    manager().ShowBanner();
    max().FailLoad("Banner");  // the refresh asks again at once: that answer stays pending
    Settle();
    while (admob().PendingLoads("Collapsible") > 0) admob().FailLoad("Collapsible");
    Settle();
    ASSERT_FALSE(admobAdapter()._bannerView) << c.name << ": the stand-by failed";
    // The wish is withdrawn or held back only after both banners have failed, so the three cases
    // differ in this step alone.
    if (!c.wanted) manager().HideBanner();
    if (c.held) manager().HideAllBanners();
    driver.StepSeconds(3);
    EXPECT_EQ(admob().PendingLoads("Collapsible") > 0, c.asksAgain) << c.name;
    if (c.asksAgain) {
      admob().FillLoad("Collapsible");
      Settle();
      bool shown = false;
      for (const auto& b : admob().Banners()) shown = shown || (b.format == "Collapsible" && b.visible && b.loaded);
      EXPECT_TRUE(shown) << c.name << ": the stand-by takes the banner's place";
    }
    // Each hide needs its own resume; without this one the hold would outlive its case.
    if (c.held) manager().ResumeAllBanners();
    manager().DestroyBanner();  // the next case starts with neither banner
    Settle();
  }
}

// Popups and full-screen ads that hide the banners overlap (an app-open ad over the
// no-internet panel): the banner comes back when the last of them has gone, as the game
// wanted it before the first, or as it asked for it since.
TEST_F(Operations, OverlappingHidesRestoreTheWishWhenTheLastGoes) {
  max().FillLoad("Banner");
  Settle();
  // In the last row the game calls ShowBanner under two hides: the banner appears at once, before
  // any resume, and both resumes leave it showing. In the row before, HideBanner under the hides
  // cancels the earlier wish, so the final resume restores nothing.
  const struct {
    const char* name;
    bool wanted;        // the game's wish before the first hide
    int hides;          // hides in force at once
    int asks;           // during them the game asks: 0 nothing, 1 ShowBanner, -1 HideBanner
    bool shownBetween;  // after all but the last resume
    bool shownAfter;    // after the last
  } cases[] = {{"one hide, wanted", true, 1, 0, false, true},     {"one hide, not wanted", false, 1, 0, false, false},
               {"two hides, wanted", true, 2, 0, false, true},    {"two hides, not wanted", false, 2, 0, false, false},
               {"hidden by the game", true, 2, -1, false, false}, {"asked for by the game", false, 2, 1, true, true}};
  for (const auto& c : cases) {
    if (c.wanted) {
      manager().ShowBanner();
    } else {
      manager().HideBanner();
    }
    for (int i = 0; i < c.hides; ++i) manager().HideAllBanners();
    if (c.asks > 0) manager().ShowBanner();
    if (c.asks < 0) manager().HideBanner();
    // Starting at 1 leaves one hide in force: with two hides one resume runs, and with a single
    // hide none does, so the next check still sees the banner held.
    for (int i = 1; i < c.hides; ++i) manager().ResumeAllBanners();
    EXPECT_EQ(max().banner(manager().MaxBanner)->visible, c.shownBetween) << c.name;
    manager().ResumeAllBanners();
    EXPECT_EQ(max().banner(manager().MaxBanner)->visible, c.shownAfter) << c.name;
    // The manager's own record must agree with the screen, or the next hide would note the wrong
    // wish.
    EXPECT_EQ(manager().BannerStatus, c.shownAfter) << c.name;
  }
}

// Repositioning to the same place and size leaves both networks' banners alone. A real change
// destroys both but keeps BannerStatus, and the next ShowBanner creates the banner at the new
// place. The MREC differs: its change also clears MrecStatus, so the game has to ask for it again.
TEST_F(Operations, RepositionBannerOnlyActsOnAChange) {
  manager().ShowBanner();
  manager().RepositionBanner(manager().BannerPos, manager().BannerSize);
  EXPECT_TRUE(max().banner(manager().MaxBanner));
  EXPECT_TRUE(admobAdapter()._bannerView);
  manager().RepositionBanner(0, AdsManager::BannerWidth::Half);
  EXPECT_FALSE(max().banner(manager().MaxBanner));
  EXPECT_FALSE(admobAdapter()._bannerView);
  EXPECT_TRUE(manager().BannerStatus);
  manager().ShowBanner();
  EXPECT_EQ(max().banner(manager().MaxBanner)->position, sdk::max::BannerPosition::TopCenter);
  manager().RepositionMREC(manager().MrecPos);
  manager().ShowMREC();
  manager().RepositionMREC(5);
  EXPECT_FALSE(manager().MrecStatus);
  EXPECT_FALSE(admobAdapter().mrecView);
}

// Starts from the bare fixture, unlike Operations, because these wishes must reach the manager
// before any network is running.
class BeforeStart : public MonetizationTest {};

TEST_F(BeforeStart, ABannerWishedBeforeStartUpAppearsOnceMaxHasOne) {
  Build();
  manager().CollapsibleID = "coll-unit";
  manager().ShowBanner();
  manager().ShowMREC();
  manager().ShowInterstitial("LevelComplete");
  driver.Step(10);
  EXPECT_TRUE(manager().BannerStatus);
  StartNetworks();
  // The wish kept in BannerStatus takes effect when this load arrives; no second ShowBanner is
  // needed.
  max().FillLoad("Banner");
  Settle();
  EXPECT_TRUE(max().banner(manager().MaxBanner)->visible);
  EXPECT_TRUE(admob().Loads("Collapsible").empty()) << "the collapsible banner is not shown by itself";
}

// A network's stray callbacks: a reward said after the rewarded ad was closed early,
// a close said twice. None may hand out the reward of the next request, which still
// waits for an ad of its own.
TEST_F(Operations, StrayRepeatsOfRewardsAndClosesGrantNothing) {
  struct Case {
    const char* name;
    bool admobNetwork;
    bool rewardedAd;  // else an interstitial in a rewarded ad's place, rewarded on close
  };
  const Case table[] = {
      {"MAX rewarded", false, true}, {"AdMob rewarded", true, true}, {"MAX interstitial for a reward", false, false}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // The cast gives both branches of the conditional one type, the simulators' shared base, since
    // admob() and max() return different classes.
    sdk::AdSimulator& network = c.admobNetwork ? static_cast<sdk::AdSimulator&>(admob()) : max();
    ASSERT_TRUE(network.FillLoad(c.rewardedAd ? "Rewarded" : "Interstitial"));
    Settle();
    int first = 0;
    int second = 0;
    manager().ShowRewarded([&] { ++first; }, "first");
    ASSERT_TRUE(network.OnScreen());
    network.CloseFullScreen();  // a rewarded ad: before its reward
    Settle();
    // Closing a rewarded ad early pays nothing, while closing an interstitial shown in its place
    // pays once.
    EXPECT_EQ(first, c.rewardedAd ? 0 : 1);
    // The callback must be waiting when the stray calls arrive, as it is what a wrongly accepted
    // repeat would run.
    manager().ShowRewarded([&] { ++second; }, "second");
    ASSERT_TRUE(manager().OnRewardComplete) << "nothing ready: the second request waits";
    // Both repeats belong to the ad that is already closed, so the first count must stay as it was
    // and the second at 0.
    if (c.rewardedAd) network.RepeatReward();
    network.RepeatClose();
    Settle();
    EXPECT_EQ(first, c.rewardedAd ? 0 : 1);
    EXPECT_EQ(second, 0);
    // The waiting callback holds a reference to this pass's counter, so it must be dropped before
    // the counter goes out of scope.
    manager().OnRewardComplete = nullptr;
  }
}

}  // namespace
