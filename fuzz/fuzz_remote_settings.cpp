// The remote ad settings record read from JSON text: the remote-configuration value
// "AdsSettings" and the "RemoteValues" cache of the key-value store are both this text.
// Promise: a record that is read writes back as JSON that reads as the same record.
#include "ads/MonetizationLogger.h"
#include "fuzz/FuzzSupport.h"
#include "platform/android/TBMonetization.h"
#include "startup/AdsRemoteSettings.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto settings = AdsRemoteSettings::FromJson(fuzz::Text(data, size));
  if (settings) {
    auto again = AdsRemoteSettings::FromJson(settings->ToJson());
    if (!again || !(*again == *settings)) fuzz::Fail("the record's JSON form does not read back as the same record");
  }
  android::TBMonetization::ClearLines();
  return 0;
}
