// The sandbox ad networks' settings file (assets/sdk/sandbox_ads.json).
// Promise: rates are shares (0..1), ranges run from low to high, and every wait is a
// finite number of seconds the SDK thread can schedule.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/sdk/SandboxAdSettings.h"

namespace {

void CheckWait(double seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds > sdk::kMaxSandboxSeconds) {
    fuzz::Fail(std::string(what) + " is not a wait the SDK thread can schedule: " + std::to_string(seconds));
  }
}

void CheckNetwork(const sdk::SandboxNetworkSettings& n) {
  if (!(n.fillRate >= 0 && n.fillRate <= 1) || !(n.failureRate >= 0 && n.failureRate <= 1)) {
    fuzz::Fail("a rate is outside 0..1");
  }
  CheckWait(n.initSeconds, "initSeconds");
  CheckWait(n.loadSeconds.lo, "loadSeconds");
  CheckWait(n.loadSeconds.hi, "loadSeconds");
  CheckWait(n.rewardSeconds, "rewardSeconds");
  CheckWait(n.bannerRefreshSeconds, "bannerRefreshSeconds");
  if (n.loadSeconds.hi < n.loadSeconds.lo) fuzz::Fail("loadSeconds runs from high to low");
  for (const auto& [format, r] : n.paid) {
    if (!std::isfinite(r.lo) || !std::isfinite(r.hi) || r.hi < r.lo) fuzz::Fail("paid range of " + format);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sdk::SandboxAdSettings s = sdk::SandboxAdSettings::FromJson(std::string(fuzz::Text(data, size)));
  CheckWait(s.autoCloseSeconds, "autoCloseSeconds");
  CheckNetwork(s.admob);
  CheckNetwork(s.max);
  return 0;
}
