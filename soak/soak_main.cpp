// salon_soak: the soak from the command line. Prints a line a simulated minute and the
// report; exits 1 when a rule was broken, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak/SoakRun.h"

namespace {

constexpr const char* kUsage =
    "usage: salon_soak [--minutes N] [--seed N] [--no-chaos] [--plant doubled-reward|early-ad-start] [--data DIR] "
    "[--trace]\n"
    "  --minutes N   simulated minutes to play (default 60)\n"
    "  --seed N      the seed of the monkey and of the SDKs' chaos (default 1)\n"
    "  --no-chaos    the sandbox SDKs behave as in a normal run\n"
    "  --plant F     plant a fault on purpose; the run must then report it\n"
    "  --data DIR    the game's data folder (default: a fresh one, removed at the end)\n"
    "  --trace       print the monetization log and every ad fact as they come, with the clocks\n";

// The whole text must be a number: "12x" stops at the x and fails, as do an empty text and "-1".
// Zero passes, which suits a seed; the minutes option refuses it by itself.
bool Number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

// Arguments are taken from left to right and a repeated option overrides the earlier one. An
// option whose value is missing or unfit matches no branch and ends in the last one, so nothing is
// played on a bad command line.
int main(int argc, char** argv) {
  SoakOptions options;
  options.minutes = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Tested first in each condition that reads argv[i + 1], so the value is not touched when the
    // option comes last.
    const bool hasValue = i + 1 < argc;
    double n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--minutes" && hasValue && Number(argv[i + 1], n) && n > 0) {
      options.minutes = n;
      ++i;
    } else if (a == "--seed" && hasValue && Number(argv[i + 1], n)) {
      // The value was read as a double and loses its fraction: 2.9 gives seed 2.
      options.seed = static_cast<std::uint64_t>(n);
      ++i;
    } else if (a == "--trace") {
      options.trace = true;
    } else if (a == "--no-chaos") {
      options.chaos = false;
    } else if (a == "--plant" && hasValue && std::strcmp(argv[i + 1], "doubled-reward") == 0) {
      options.plant = SoakOptions::Plant::DoubledReward;
      ++i;
    } else if (a == "--plant" && hasValue && std::strcmp(argv[i + 1], "early-ad-start") == 0) {
      options.plant = SoakOptions::Plant::EarlyAdStart;
      ++i;
    } else if (a == "--data" && hasValue && argv[i + 1][0] != '\0') {
      // An empty name is refused above, because RunSoak takes an empty path as a wish for a fresh
      // folder.
      options.dataPath = argv[++i];
    } else {
      std::fprintf(stderr, "salon_soak: bad argument %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  options.onMinute = [](int minute, const InvariantMonitor& m) {
    const auto& c = m.counts();
    std::printf("minute %d: %d interstitials, %d rewarded, %d app-open, %d rewards granted, %zu broken rules\n", minute,
                c.interstitials, c.rewardedShows, c.appOpens, c.rewardsGranted, m.violations().size());
    // Without the flush, progress could sit in the buffer when the output goes to a file or a
    // pipe.
    std::fflush(stdout);
  };
  std::printf("salon_soak: %.0f simulated minutes, seed %llu%s\n", options.minutes,
              static_cast<unsigned long long>(options.seed), options.chaos ? ", SDKs in chaos" : "");
  const SoakReport report = RunSoak(options);
  std::fputs(DescribeSoak(report).c_str(), stdout);
  // A planted fault that the monitor catches also gives 1, so for such a run 1 is the expected
  // result.
  return report.violations.empty() ? 0 : 1;
}
