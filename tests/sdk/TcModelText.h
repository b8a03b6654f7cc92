/*
 * Turns a consent model into one line of text, supplies two models that put an encoder through its
 * cases, and rebuilds a model from decoded JSON, so that two models can be compared as readable
 * text. Describe and FromIab have to keep up with the model's fields: one left out of the text is
 * a difference that no mismatch shows, and one left out of the JSON reader silently keeps its
 * default.
 */
#pragma once
// TC string models for the tests: a readable one-line form (so that a mismatch shows
// which field differs), models that use every field of the core segment and both
// vendor encodings, and the model read from the IAB decoder's output (decode.js).

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdk/TcString.h"

namespace tcf_text {

inline std::string Ids(const sdk::tcf::IdSet& ids) {
  std::string out = "{";
  // Until the first id is added the text holds only the brace, so its size tells whether a comma
  // is due: ids 1 and 5 give "{1,5}", an empty set gives "{}".
  for (int id : ids) out += (out.size() > 1 ? "," : "") + std::to_string(id);
  return out + "}";
}

inline std::string Describe(const sdk::tcf::TcModel& m) {
  std::ostringstream os;
  os << "version " << m.version << ", created " << m.created << ", updated " << m.lastUpdated << ", cmp " << m.cmpId
     << " v" << m.cmpVersion << ", screen " << m.consentScreen << ", language " << m.consentLanguage << ", vendor list "
     << m.vendorListVersion << ", policy " << m.policyVersion << ", service specific " << m.isServiceSpecific
     << ", non-standard texts " << m.useNonStandardTexts << ", special features " << Ids(m.specialFeatureOptIns)
     << ", purposes " << Ids(m.purposeConsents) << ", interests " << Ids(m.purposeLegitimateInterests)
     << ", purpose one treatment " << m.purposeOneTreatment << ", publisher " << m.publisherCountryCode
     << ", vendor consents " << Ids(m.vendorConsents) << ", vendor interests " << Ids(m.vendorLegitimateInterests)
     << ", restrictions " << m.publisherRestrictions << ", disclosed " << Ids(m.vendorsDisclosed);
  return os.str();
}

// Every field away from its default once, and both vendor encodings.
inline const std::vector<sdk::tcf::TcModel>& EncoderModels() {
  // Built once, on the first call, and shared by reference afterwards.
  static const std::vector<sdk::tcf::TcModel> models = [] {
    std::vector<sdk::tcf::TcModel> out;
    sdk::tcf::TcModel a;
    a.created = 17157024000;  // deciseconds: 2024-05-14 16:00 UTC
    // 1,728,000 deciseconds, or two days, after created, so that swapped timestamps would show.
    a.lastUpdated = 17158752000;
    a.cmpId = 4000;
    // 4095 and, below, 63 fill twelve and six bits completely: a field written one bit too narrow
    // would lose part of them.
    a.cmpVersion = 4095;
    a.consentScreen = 63;
    a.consentLanguage = "FR";
    a.vendorListVersion = 4095;
    a.policyVersion = 4;
    a.useNonStandardTexts = true;
    a.specialFeatureOptIns = {1, 2, 12};
    a.purposeConsents = {1, 5, 11, 24};
    a.purposeLegitimateInterests = {2, 7, 23};
    a.purposeOneTreatment = true;
    a.publisherCountryCode = "DE";
    // The step alternates between 2 and 1, giving 1, 3, 4, 6, 7, 9 and so on up to 40: no run is
    // longer than two ids.
    for (int v = 1; v <= 40; v += 1 + v % 3) a.vendorConsents.insert(v);   // dense: a bit field
    for (int v = 3; v <= 300; ++v) a.vendorLegitimateInterests.insert(v);  // runs: ranges
    // A lone id far beyond the run from 3 to 300; a bit field would need 1000 bits to reach it.
    a.vendorLegitimateInterests.insert(1000);
    a.vendorsDisclosed = {1, 2, 3, 65535};
    out.push_back(a);
    sdk::tcf::TcModel b;  // nothing chosen, nothing disclosed: no second segment
    b.cmpId = 2;
    b.isServiceSpecific = false;
    b.publisherCountryCode = "ZZ";
    b.consentLanguage = "AZ";
    out.push_back(b);
    return out;
  }();
  return models;
}

inline sdk::tcf::IdSet IdsFromJson(const nlohmann::json& a) {
  sdk::tcf::IdSet ids;
  // A null in place of the array iterates as empty, while a text among the ids throws.
  for (const auto& v : a) ids.insert(v.get<int>());
  return ids;
}

// decode.js's record of one string.
inline sdk::tcf::TcModel FromIab(const nlohmann::json& d) {
  sdk::tcf::TcModel m;
  // at() throws on a missing key, so an incomplete record stops here instead of passing with a
  // default.
  m.version = d.at("version").get<int>();
  m.created = d.at("created").get<std::int64_t>();
  m.lastUpdated = d.at("lastUpdated").get<std::int64_t>();
  m.cmpId = d.at("cmpId").get<int>();
  m.cmpVersion = d.at("cmpVersion").get<int>();
  m.consentScreen = d.at("consentScreen").get<int>();
  m.consentLanguage = d.at("consentLanguage").get<std::string>();
  m.vendorListVersion = d.at("vendorListVersion").get<int>();
  m.policyVersion = d.at("policyVersion").get<int>();
  m.isServiceSpecific = d.at("isServiceSpecific").get<bool>();
  m.useNonStandardTexts = d.at("useNonStandardTexts").get<bool>();
  // The record's key has a lower-case i in "Optins", unlike the model's field, and the lookup is
  // case-sensitive.
  m.specialFeatureOptIns = IdsFromJson(d.at("specialFeatureOptins"));
  m.purposeConsents = IdsFromJson(d.at("purposeConsents"));
  m.purposeLegitimateInterests = IdsFromJson(d.at("purposeLegitimateInterests"));
  m.purposeOneTreatment = d.at("purposeOneTreatment").get<bool>();
  m.publisherCountryCode = d.at("publisherCountryCode").get<std::string>();
  m.vendorConsents = IdsFromJson(d.at("vendorConsents"));
  m.vendorLegitimateInterests = IdsFromJson(d.at("vendorLegitimateInterests"));
  m.publisherRestrictions = d.at("publisherRestrictions").get<int>();
  m.vendorsDisclosed = IdsFromJson(d.at("vendorsDisclosed"));
  return m;
}

}  // namespace tcf_text
