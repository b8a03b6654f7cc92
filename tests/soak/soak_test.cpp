// The soak in its short form: a few simulated minutes of the whole game against the
// sandbox SDKs in chaos (the full hour: scripts/soak.sh), and the two planted faults
// that its monitor must catch.
#include <gtest/gtest.h>

#include <string>

#include "soak/SoakRun.h"

namespace {

bool Says(const SoakReport& r, const std::string& fragment) {
  for (const auto& v : r.violations) {
    if (v.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(Soak, AFewMinutesOfChaosBreakNoRule) {
  for (std::uint64_t seed : {1U, 2U}) {
    SCOPED_TRACE(seed);
    SoakOptions options;
    options.minutes = 4;
    options.seed = seed;
    const SoakReport r = RunSoak(options);
    EXPECT_TRUE(r.violations.empty()) << DescribeSoak(r);
    // It really played: the start-up through consent, ads shown, the level touched.
    EXPECT_GT(r.counts.networksStarted, 0) << DescribeSoak(r);
    EXPECT_GT(r.counts.interstitials + r.counts.rewardedShows + r.counts.appOpens, 0) << DescribeSoak(r);
    EXPECT_GT(r.taps, 50) << DescribeSoak(r);
    EXPECT_GT(r.storeChecks, 0) << DescribeSoak(r);
  }
}

TEST(Soak, TheSameSeedPlaysTheSameGame) {
  SoakOptions options;
  options.minutes = 2;
  options.seed = 7;
  const SoakReport a = RunSoak(options);
  const SoakReport b = RunSoak(options);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.buttons, b.buttons);
  EXPECT_EQ(a.counts.requests, b.counts.requests);
  EXPECT_EQ(a.counts.interstitials, b.counts.interstitials);
  EXPECT_EQ(a.counts.rewardsGranted, b.counts.rewardsGranted);
}

TEST(Soak, PlantedFaultsAreCaught) {
  struct Case {
    SoakOptions::Plant plant;
    const char* said;
  };
  const Case table[] = {
      {SoakOptions::Plant::DoubledReward, "a reward granted twice for one request"},
      {SoakOptions::Plant::EarlyAdStart, "AdMob started before the privacy policy was accepted"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.said);
    SoakOptions options;
    options.minutes = 20;  // an upper bound: the run ends at the first broken rule
    options.plant = c.plant;
    options.stopAtFirstBreak = true;
    const SoakReport r = RunSoak(options);
    EXPECT_TRUE(Says(r, c.said)) << DescribeSoak(r);
  }
}

}  // namespace
