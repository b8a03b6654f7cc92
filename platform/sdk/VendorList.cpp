#include "platform/sdk/VendorList.h"

#include <algorithm>

namespace sdk::tcf {
namespace {

bool AnyOf(const IdSet& wanted, const IdSet& given) {
  return std::any_of(wanted.begin(), wanted.end(), [&given](int p) { return given.count(p) != 0; });
}

}  // namespace

int VendorList::MaxVendorId() const {
  int max = 0;
  for (const auto& v : vendors) max = std::max(max, v.id);
  return max;
}

IdSet VendorList::Ids() const {
  IdSet ids;
  for (const auto& v : vendors) ids.insert(v.id);
  return ids;
}

IdSet VendorList::ConsentedVendors(const IdSet& purposes) const {
  IdSet ids;
  for (const auto& v : vendors) {
    if (AnyOf(v.purposes, purposes)) ids.insert(v.id);
  }
  return ids;
}

IdSet VendorList::LegitimateInterestVendors(const IdSet& purposes) const {
  IdSet ids;
  for (const auto& v : vendors) {
    if (AnyOf(v.legIntPurposes, purposes)) ids.insert(v.id);
  }
  return ids;
}

// Sparse ids on purpose: a few vendors far apart are written as ranges, a few close
// together as a bit field, as on a real list.
const VendorList& VendorList::Sandbox() {
  static const VendorList list{
      12,
      4,
      {
          {8, "Sandbox Analytics", {1, 9}, {8, 10}},
          {21, "AdMob (sandbox)", {1, 3, 4}, {2, 7, 9, 10}},
          {52, "AppLovin MAX (sandbox)", {1, 3, 4}, {2, 7, 8, 9, 10}},
          {97, "Sandbox Attribution", {1, 7}, {10}},
      },
  };
  return list;
}

}  // namespace sdk::tcf
