// The invariants monitor on its own: each rule, fed the facts that keep it and the
// facts that break it, on a game whose clock and state the test sets.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "soak/InvariantMonitor.h"

namespace {

using Kind = sdk::SdkFact::Kind;

// The default consent lets a network start: the first rows of the networks table further down each
// spoil it by one flag and expect a break.
struct FakeGame {
  double time = 100;
  InvariantMonitor::Consent consent{true, true, false, true, true};
  bool rewardPending = false;
};

// The monitor holds callbacks, not values, so a test changes its world by writing to game between
// two facts. game is declared before monitor and so is built first and destroyed last: a callback
// never reads a dead object.
class Monitor : public ::testing::Test {
 protected:
  FakeGame game;
  // The last two callbacks give the limits the cases are built around: 20 s between plain
  // interstitials and 5 s of quiet before an app-open ad. Every time in the tests below is chosen
  // against these two numbers.
  InvariantMonitor monitor{{[this] { return game.time; }, [this] { return game.consent; },
                            [this] { return game.rewardPending; }, [] { return 20.0; }, [] { return 5.0; }}};

  void Shown(const std::string& format, std::uint64_t show = 1) {
    monitor.Tell({Kind::AdShown, "MAX", format, false, show});
  }
  void At(double t) { game.time = t; }
  // Joins the violations one to a line for failure messages, so a wrong count also shows which
  // rules were reported.
  [[nodiscard]] std::string Broken() const {
    std::string all;
    for (const auto& v : monitor.violations()) all += v + "\n";
    return all;
  }
};

TEST_F(Monitor, RewardsNeedAnEventOfTheirOwnAndComeOncePerRequest) {
  struct Step {
    enum What : std::uint8_t { Request, Earned, InterstitialForReward, InterstitialClosed, Grant } what;
    int request;  // Grant: which request (1-based, in order made)
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* broken;  // "" : nothing broken
  };
  // An event pays for one grant and must come after the request. In the fifth-from-last row of
  // this kind, one event for two requests, the event at 12 s is spent by the grant at 13 s, so the
  // grant at 15 s finds none. A second grant of the same request is reported as a double and not
  // also as a missing event, since each broken row expects exactly one violation.
  const Case table[] = {
      {"earned, then granted", {{Step::Request, 0}, {Step::Earned, 0}, {Step::Grant, 1}}, ""},
      {"granted with no event", {{Step::Request, 0}, {Step::Grant, 1}}, "without a reward event"},
      {"granted twice", {{Step::Request, 0}, {Step::Earned, 0}, {Step::Grant, 1}, {Step::Grant, 1}}, "granted twice"},
      {"one event, two requests granted",
       {{Step::Request, 0}, {Step::Earned, 0}, {Step::Grant, 1}, {Step::Request, 0}, {Step::Grant, 2}},
       "without a reward event"},
      {"an event from before the request",
       {{Step::Earned, 0}, {Step::Request, 0}, {Step::Grant, 1}},
       "without a reward event"},
      {"an interstitial in a rewarded ad's place, closed",
       {{Step::Request, 0}, {Step::InterstitialForReward, 0}, {Step::InterstitialClosed, 0}, {Step::Grant, 1}},
       ""},
      {"an interstitial for a reward, still on screen",
       {{Step::Request, 0}, {Step::InterstitialForReward, 0}, {Step::Grant, 1}},
       "without a reward event"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // A fresh monitor for each row, because violations, requests and unspent events would
    // otherwise carry over into the next one.
    InvariantMonitor m({[this] { return game.time; }, [this] { return game.consent; },
                        [this] { return game.rewardPending; }, [] { return 20.0; }, [] { return 5.0; }});
    std::vector<std::uint64_t> requests;
    double t = 10;
    for (const auto& s : c.steps) {
      // Steps are one second apart and the first falls at 11 s. The clock and the time passed to
      // the monitor stay equal.
      game.time = (t += 1);
      switch (s.what) {
        case Step::Request:
          requests.push_back(m.RewardRequested(t));
          break;
        case Step::Earned:
          m.Tell({Kind::RewardEarned, "MAX", "Rewarded", false, 7});
          break;
        case Step::InterstitialForReward:
          // The flag is up only while the ad is being shown, so the monitor has to read it when
          // the fact arrives. The later close finds it down again and is tied to this ad by the
          // same show number, 8.
          game.rewardPending = true;
          m.Tell({Kind::AdShown, "MAX", "Interstitial", false, 8});
          game.rewardPending = false;
          break;
        case Step::InterstitialClosed:
          m.Tell({Kind::AdClosed, "MAX", "Interstitial", false, 8});
          break;
        case Step::Grant:
          // at() throws if a row grants a request it has not made yet, so a badly written row
          // fails instead of reading past the end.
          m.RewardGranted(requests.at(static_cast<std::size_t>(s.request - 1)), t);
          break;
      }
    }
    if (std::string(c.broken).empty()) {
      // front() is evaluated only when the expectation fails, and then the list has an element.
      EXPECT_TRUE(m.violations().empty()) << m.violations().front();
    } else {
      // Exactly one: a single fault must not be reported under two rules, and the index below
      // needs an element.
      ASSERT_EQ(m.violations().size(), 1U);
      EXPECT_NE(m.violations()[0].find(c.broken), std::string::npos) << m.violations()[0];
    }
  }
}

// The ad at 130 passes although it comes 10 s after the last, but it restarts the pause: the one
// at 140 is measured from 130, not from 100 or 120. The one at 165 is 25 s clear of its
// predecessor.
TEST_F(Monitor, PlainInterstitialsKeepTheirPauseAndRewardedOnesMayNot) {
  At(100);
  Shown("Interstitial", 1);
  At(120);  // exactly the pause: still inside (the game shows only past it)
  Shown("Interstitial", 2);
  At(130);
  game.rewardPending = true;  // asked for by the player: the pause does not hold
  Shown("Interstitial", 3);
  game.rewardPending = false;
  At(140);  // 10 s after a full-screen ad issued for a reward
  Shown("Interstitial", 4);
  At(165);
  Shown("Interstitial", 5);
  ASSERT_EQ(monitor.violations().size(), 2U) << Broken();
  EXPECT_NE(monitor.violations()[0].find("120.00 s: an interstitial 20.00 s after"), std::string::npos) << Broken();
  EXPECT_NE(monitor.violations()[1].find("140.00 s: an interstitial 10.00 s after"), std::string::npos) << Broken();
}

// Both quiet periods are 5 s: 103 is 3 s after the rewarded ad and 116 is 4 s after the policy
// page, so both break. 122 is 10 s after the page and passes.
TEST_F(Monitor, AppOpenAdsKeepQuietAfterFullScreenAdsAndThePolicy) {
  At(100);
  Shown("Rewarded", 1);
  At(103);
  Shown("AppOpen", 2);  // inside 5 s of the rewarded ad
  At(110);
  Shown("AppOpen", 3);  // 7 s after the last app-open: fine
  At(112);
  monitor.PolicyOpened(112);
  At(116);
  Shown("AppOpen", 4);  // 4 s after the policy page
  At(122);
  Shown("AppOpen", 5);
  ASSERT_EQ(monitor.violations().size(), 2U) << Broken();
  EXPECT_NE(monitor.violations()[0].find("103.00 s: an app-open ad 3.00 s into"), std::string::npos) << Broken();
  EXPECT_NE(monitor.violations()[1].find("116.00 s: an app-open ad 4.00 s into"), std::string::npos) << Broken();
}

TEST_F(Monitor, NetworksStartOnlyAfterThePolicyAndConsent) {
  struct Case {
    InvariantMonitor::Consent consent;
    const char* broken{};
  };
  // The third row differs from the second only in its third flag, which makes up for the missing
  // answer. The last row turns off only the fifth flag, and a network may still start.
  const Case table[] = {
      {{false, true, false, true, true}, "before the privacy policy was accepted"},
      {{true, false, false, true, true}, "before consent was answered"},
      {{true, false, true, true, true}, ""},  // the wait timed out
      {{true, true, false, true, false}, ""},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.broken);
    game.consent = c.consent;
    // The fixture's monitor serves all rows and keeps its violations, so each row is judged by
    // what it adds.
    const std::size_t before = monitor.violations().size();
    monitor.Tell({Kind::NetworkStarted, "AdMob", "", false, 0});
    if (std::string(c.broken).empty()) {
      EXPECT_EQ(monitor.violations().size(), before) << Broken();
    } else {
      ASSERT_EQ(monitor.violations().size(), before + 1) << Broken();
      EXPECT_NE(monitor.violations().back().find(c.broken), std::string::npos) << Broken();
    }
  }
}

TEST_F(Monitor, PersonalisedRequestsNeedConsentWhereTheRulesApply) {
  struct Case {
    bool gdprApplies, purposesGranted, personalised;
    bool broken;
  };
  // Of the three flags, just one combination breaks the rule: the rules apply, the purposes are
  // not granted and the request is personalised. Each other row changes one of these.
  const Case table[] = {
      {true, false, true, true},
      {true, true, true, false},
      {false, false, true, false},
      {true, false, false, false},  // not personalised: nothing to ask
  };
  for (const auto& c : table) {
    game.consent.gdprApplies = c.gdprApplies;
    game.consent.purposesGranted = c.purposesGranted;
    const std::size_t before = monitor.violations().size();
    monitor.Tell({Kind::AdRequested, "MAX", "Banner", c.personalised, 0});
    EXPECT_EQ(monitor.violations().size(), before + (c.broken ? 1 : 0)) << Broken();
  }
}

TEST_F(Monitor, FactsFromOtherThreadsWaitForTheMainThread) {
  const std::uint64_t request = monitor.RewardRequested(100);
  // join() makes sure the fact has been handed over before the count is read, so a zero means it
  // is waiting, not that it is late.
  std::thread([this] { monitor.Tell({Kind::RewardEarned, "AdMob", "Rewarded", false, 3}); }).join();
  EXPECT_EQ(monitor.counts().rewardsEarned, 0) << "judged on the main thread only";
  // Were the queue not emptied before the grant is judged, this would count as a reward without an
  // event.
  monitor.RewardGranted(request, 101);  // applies what waits first
  EXPECT_EQ(monitor.counts().rewardsEarned, 1);
  EXPECT_TRUE(monitor.violations().empty()) << Broken();
}

}  // namespace
