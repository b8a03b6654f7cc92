// The consent SDK's preference store (<data>/default_preferences.json) as the SDK and
// the consent controller read it: a consent information update in the EEA reads the
// SDK's remembered status and writes and saves "IABTCF_gdprApplies"; the purpose check
// reads "IABTCF_PurposeConsents" and "IABTCF_gdprApplies".
#include "fuzz/FuzzSupport.h"
#include "platform/sdk/ConsentSdk.h"

namespace {
using sdk::ump::ConsentSdk;
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "default_preferences.json");
  sdk::ump::ConsentSettings settings = ConsentSdk::ManualDefaults();
  settings.inEea = true;
  ConsentSdk consent(sdk::SdkMode::Manual, settings, path);
  bool replied = false;
  consent.Update({}, [&replied](const std::optional<sdk::ump::FormError>&) { replied = true; });
  if (!consent.ReplyUpdate() || !replied) fuzz::Fail("the update was not answered");
  if (consent.preferences().GetInt(ConsentSdk::kGdprAppliesKey, 0) != 1) fuzz::Fail("gdprApplies was not written");
  const std::string purposes = consent.preferences().GetString(ConsentSdk::kPurposeConsentsKey);
  if (purposes.size() >= 10) {
    for (std::size_t i : {0U, 1U, 2U, 3U, 6U, 8U, 9U}) (void)purposes[i];
  }
  // What was saved reads back as what is in memory.
  eng::KeyValueStore reread(path);
  if (reread.Serialize() != consent.preferences().Serialize())
    fuzz::Fail("the saved preferences read back differently");
  return 0;
}
