/*
 * Stores a consent model under the keys ad SDKs read, and reads those keys back one at a time. All
 * three writers set the identity keys and the GDPR flag; only WriteAnswer adds the consent keys,
 * and WriteGdprDoesNotApply deletes them. In SignalReader, Binary and TcString go through Text, so
 * a value of the wrong type is noticed in one place, and the notes pile up until the reader is
 * gone.
 */
#include "platform/sdk/TcfSignals.h"

#include <algorithm>

#include "platform/engine/KeyValueStore.h"

namespace sdk::tcf {
namespace {

// These are the keys WriteAnswer sets beyond the identity and the GDPR flag. A key added there
// belongs here too, or an old answer would outlive WriteGdprDoesNotApply.
constexpr const char* kConsentKeys[] = {
    kPublisherCCKey,           kPurposeOneTreatmentKey,       kUseNonStandardTextsKey, kTcStringKey,
    kVendorConsentsKey,        kVendorLegitimateInterestsKey, kPurposeConsentsKey,     kPurposeLegitimateInterestsKey,
    kSpecialFeaturesOptInsKey,
};

void WriteIdentity(eng::KeyValueStore& store, const CmpIdentity& cmp) {
  store.SetInt(kCmpSdkIdKey, cmp.cmpId);
  store.SetInt(kCmpSdkVersionKey, cmp.cmpVersion);
  store.SetInt(kPolicyVersionKey, cmp.policyVersion);
}

}  // namespace

std::string BinaryText(const IdSet& ids, int length) {
  // A negative length gives an empty text. Ids {1, 3} with length 4 give "1010"; an id above the
  // length is skipped.
  std::string out(static_cast<std::size_t>(std::max(length, 0)), '0');
  for (int id : ids) {
    if (id >= 1 && id <= length) out[static_cast<std::size_t>(id - 1)] = '1';
  }
  return out;
}

void WriteAnswer(eng::KeyValueStore& store, const TcModel& m, int vendorCount) {
  WriteIdentity(store, {m.cmpId, m.cmpVersion, m.policyVersion});
  store.SetInt(kGdprAppliesKey, 1);
  store.SetString(kPublisherCCKey, m.publisherCountryCode);
  store.SetInt(kPurposeOneTreatmentKey, m.purposeOneTreatment ? 1 : 0);
  store.SetInt(kUseNonStandardTextsKey, m.useNonStandardTexts ? 1 : 0);
  store.SetString(kTcStringKey, Encode(m));
  store.SetString(kVendorConsentsKey, BinaryText(m.vendorConsents, vendorCount));
  store.SetString(kVendorLegitimateInterestsKey, BinaryText(m.vendorLegitimateInterests, vendorCount));
  // The TC string has room for 24 purposes, this text for 11, so a higher id shows only in the TC
  // string.
  store.SetString(kPurposeConsentsKey, BinaryText(m.purposeConsents, kPurposes));
  store.SetString(kPurposeLegitimateInterestsKey, BinaryText(m.purposeLegitimateInterests, kPurposes));
  store.SetString(kSpecialFeaturesOptInsKey, BinaryText(m.specialFeatureOptIns, kSpecialFeatures));
}

void WriteGdprApplies(eng::KeyValueStore& store, const CmpIdentity& cmp) {
  WriteIdentity(store, cmp);
  store.SetInt(kGdprAppliesKey, 1);
}

void WriteGdprDoesNotApply(eng::KeyValueStore& store, const CmpIdentity& cmp) {
  WriteIdentity(store, cmp);
  store.SetInt(kGdprAppliesKey, 0);
  for (const char* key : kConsentKeys) store.DeleteKey(key);
}

// The store returns the fallback for a value of another type; two different fallbacks
// tell such a value from a stored one.
std::optional<std::string> SignalReader::Text(std::string_view key) {
  if (!store_.HasKey(key)) return std::nullopt;
  std::string a = store_.GetString(key, "0");
  // A stored "0" answers "0" to both calls and passes; a value of another type answers each call
  // with that call's fallback and is noted.
  if (a == "0" && store_.GetString(key, "1") == "1") {
    notes_.push_back(std::string(key) + " is not a text");
    return std::nullopt;
  }
  return a;
}

std::optional<int> SignalReader::Int(std::string_view key) {
  if (!store_.HasKey(key)) return std::nullopt;
  int a = store_.GetInt(key, 0);
  if (a == 0 && store_.GetInt(key, 1) == 1) {
    notes_.push_back(std::string(key) + " is not an integer");
    return std::nullopt;
  }
  return a;
}

std::optional<std::string> SignalReader::Binary(std::string_view key) {
  auto text = Text(key);
  // An empty text passes without a note, as it holds no wrong character.
  if (text && !std::all_of(text->begin(), text->end(), [](char c) { return c == '0' || c == '1'; })) {
    notes_.push_back(std::string(key) + " holds characters other than 0 and 1");
  }
  return text;
}

std::optional<TcModel> SignalReader::TcString() {
  auto text = Text(kTcStringKey);
  // An absent key leaves no note, and Text has already noted a wrong type.
  if (!text) return std::nullopt;
  std::string error;
  auto model = Decode(*text, &error);
  if (!model) notes_.push_back(std::string(kTcStringKey) + " is unreadable: " + error);
  return model;
}

std::string SignalReader::Notes() const {
  std::string out;
  for (const auto& n : notes_) out += (out.empty() ? "" : "; ") + n;
  return out;
}

}  // namespace sdk::tcf
