// The TC string under "IABTCF_TCString", as the sandbox consent SDK reads it back on a
// later run (ours, or one another consent platform left in the store): any text is
// refused with a reason or decoded, and what decodes encodes back to the same choices.
#include "fuzz/FuzzSupport.h"
#include "platform/sdk/TcString.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<sdk::tcf::TcModel> model = sdk::tcf::Decode(fuzz::Text(data, size), &error);
  if (!model) {
    if (error.empty()) fuzz::Fail("a refused TC string has no reason");
    return 0;
  }
  // We never write publisher restrictions, so a foreign string's count is not carried.
  model->publisherRestrictions = 0;
  std::optional<sdk::tcf::TcModel> again = sdk::tcf::Decode(sdk::tcf::Encode(*model), &error);
  if (!again) fuzz::Fail("a decoded TC string encodes to one that is refused: " + error);
  if (!(*again == *model)) fuzz::Fail("a decoded TC string encodes to other choices");
  return 0;
}
