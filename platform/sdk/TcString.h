#pragma once
// The TC string of the Transparency and Consent Framework v2: what the player chose,
// packed the way every ad SDK reads it from "IABTCF_TCString". Segments are joined by
// '.'; each is a bit string, most significant bit first, padded with zero bits to whole
// bytes and written as base64url without '=' padding. We write the core segment and
// the disclosed-vendors segment (required since v2.2).
//
// Decode reads strings back (ours or another platform's) without trusting them: a text
// that is not base64url, a segment cut short, a range that runs backwards or beyond its
// maximum vendor id all give an error text, never a crash or a huge allocation.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sdk::tcf {

// Ids are numbered from 1, as the framework numbers purposes, special features and
// vendors.
using IdSet = std::set<int>;

struct TcModel {
  int version = 2;
  std::int64_t created = 0;  // deciseconds since 1970-01-01 UTC
  std::int64_t lastUpdated = 0;
  int cmpId = 0;
  int cmpVersion = 0;
  int consentScreen = 0;
  std::string consentLanguage = "EN";  // two letters A to Z
  int vendorListVersion = 0;
  int policyVersion = 4;  // TCF v2.2
  bool isServiceSpecific = true;
  bool useNonStandardTexts = false;
  IdSet specialFeatureOptIns;        // 1..12
  IdSet purposeConsents;             // 1..24
  IdSet purposeLegitimateInterests;  // 1..24
  bool purposeOneTreatment = false;
  std::string publisherCountryCode = "AA";
  IdSet vendorConsents;  // 1..65535
  IdSet vendorLegitimateInterests;
  int publisherRestrictions = 0;  // how many; we never write any
  IdSet vendorsDisclosed;         // the disclosed-vendors segment; none: no segment

  bool operator==(const TcModel&) const = default;
};

// Ids outside a field's range are left out; letters outside A to Z are written as 'A'.
std::string Encode(const TcModel& model);

// The model, or none with the reason in *error.
std::optional<TcModel> Decode(std::string_view text, std::string* error = nullptr);

// The vendor section encoding Encode picks: a bit field, or ranges when they are
// shorter (the framework's own rule). Exposed for tests.
enum class VendorEncoding : std::uint8_t { BitField, Ranges };
VendorEncoding ChooseVendorEncoding(const IdSet& vendors);

}  // namespace sdk::tcf
