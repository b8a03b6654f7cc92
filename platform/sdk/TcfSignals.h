#pragma once
// The framework's in-app keys in the app's default preference store: the full set a
// consent platform writes once the player has answered, the few it writes before and
// outside the consent area, and a reader that takes the stored values as outside data.
//
// Types as the framework gives them: integers for the ids, versions, flags and
// "IABTCF_gdprApplies"; texts for the TC string, the country and the '0'/'1' strings
// (position n is id n + 1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/TcString.h"

namespace eng {
class KeyValueStore;
}

namespace sdk::tcf {

inline constexpr const char* kCmpSdkIdKey = "IABTCF_CmpSdkID";
inline constexpr const char* kCmpSdkVersionKey = "IABTCF_CmpSdkVersion";
inline constexpr const char* kPolicyVersionKey = "IABTCF_PolicyVersion";
inline constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
inline constexpr const char* kPublisherCCKey = "IABTCF_PublisherCC";
inline constexpr const char* kPurposeOneTreatmentKey = "IABTCF_PurposeOneTreatment";
inline constexpr const char* kUseNonStandardTextsKey = "IABTCF_UseNonStandardTexts";
inline constexpr const char* kTcStringKey = "IABTCF_TCString";
inline constexpr const char* kVendorConsentsKey = "IABTCF_VendorConsents";
inline constexpr const char* kVendorLegitimateInterestsKey = "IABTCF_VendorLegitimateInterests";
inline constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
inline constexpr const char* kPurposeLegitimateInterestsKey = "IABTCF_PurposeLegitimateInterests";
inline constexpr const char* kSpecialFeaturesOptInsKey = "IABTCF_SpecialFeaturesOptIns";

// TCF v2.2: eleven purposes, two special features.
inline constexpr int kPurposes = 11;
inline constexpr int kSpecialFeatures = 2;

// '0'/'1' per id from 1 to length.
std::string BinaryText(const IdSet& ids, int length);

// Who writes the keys.
struct CmpIdentity {
  int cmpId = 0;
  int cmpVersion = 0;
  int policyVersion = 4;
};

// After an answer: every key, from the model alone (so the texts say what the TC
// string says); the vendor texts cover ids 1 to vendorCount. Not saved here.
void WriteAnswer(eng::KeyValueStore& store, const TcModel& model, int vendorCount);
// Inside the consent area before an answer: who the platform is, and that GDPR applies.
void WriteGdprApplies(eng::KeyValueStore& store, const CmpIdentity& cmp);
// Outside it: GDPR does not apply, and no consent keys are left to say otherwise.
void WriteGdprDoesNotApply(eng::KeyValueStore& store, const CmpIdentity& cmp);

// Reads stored keys without trusting them: a value of another type than the framework
// gives reads as absent, a '0'/'1' text with other characters is returned as it is,
// and an unreadable TC string reads as absent; each such finding is kept as a short
// note, so that a caller can log them on one line.
class SignalReader {
 public:
  explicit SignalReader(const eng::KeyValueStore& store) : store_(store) {}

  std::optional<std::string> Text(std::string_view key);
  std::optional<int> Int(std::string_view key);
  std::optional<std::string> Binary(std::string_view key);
  std::optional<TcModel> TcString();

  [[nodiscard]] bool clean() const { return notes_.empty(); }
  // The notes joined by "; ".
  [[nodiscard]] std::string Notes() const;

 private:
  const eng::KeyValueStore& store_;
  std::vector<std::string> notes_;
};

}  // namespace sdk::tcf
