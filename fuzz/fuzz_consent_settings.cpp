// The sandbox consent SDK's settings file (assets/sdk/sandbox_consent.json).
// Promise: the update wait is "never" (below 0) or a finite number of seconds the SDK
// thread can schedule.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/sdk/ConsentSdk.h"
#include "platform/sdk/SandboxAdSettings.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sdk::ump::ConsentSettings s = sdk::ump::ConsentSettings::FromJson(std::string(fuzz::Text(data, size)));
  if (!std::isfinite(s.updateSeconds) || s.updateSeconds > sdk::kMaxSandboxSeconds) {
    fuzz::Fail("updateSeconds is not a wait the SDK thread can schedule: " + std::to_string(s.updateSeconds));
  }
  return 0;
}
