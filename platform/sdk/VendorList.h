#pragma once
// The vendor list the sandbox consent platform shows the player: a fixed, bundled
// stand-in for the framework's global vendor list, with our two ad networks and the
// analytics services among a few partners. Each vendor names the purposes it asks
// consent for and the ones it claims a legitimate interest in.

#include <string>
#include <vector>

#include "platform/sdk/TcString.h"

namespace sdk::tcf {

struct Vendor {
  int id = 0;
  std::string name;
  IdSet purposes;        // by consent
  IdSet legIntPurposes;  // by legitimate interest
};

struct VendorList {
  int vendorListVersion = 0;
  int tcfPolicyVersion = 4;
  std::vector<Vendor> vendors;

  [[nodiscard]] int MaxVendorId() const;
  [[nodiscard]] IdSet Ids() const;
  // The vendors granted consent: those with a consent purpose among `purposes`.
  [[nodiscard]] IdSet ConsentedVendors(const IdSet& purposes) const;
  // The vendors whose legitimate interest stands: one of theirs among `purposes`.
  [[nodiscard]] IdSet LegitimateInterestVendors(const IdSet& purposes) const;

  static const VendorList& Sandbox();
};

}  // namespace sdk::tcf
