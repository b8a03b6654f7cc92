// The TC string codec and the reader of stored signals: what goes in comes back out,
// both vendor encodings, and stored text that is not a TC string (or not of the type
// the framework gives a key) is named, never trusted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TcModelText.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/TcString.h"
#include "platform/sdk/TcfSignals.h"

namespace {

using sdk::tcf::Decode;
using sdk::tcf::Encode;
using sdk::tcf::IdSet;
using sdk::tcf::TcModel;

// A bit string ('0'/'1') as base64url, padded with zeros like the encoder pads.
std::string FromBits(std::string bits) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  while (bits.size() % 6 != 0) bits.push_back('0');
  std::string out;
  for (std::size_t i = 0; i < bits.size(); i += 6) out.push_back(kAlphabet[std::stoi(bits.substr(i, 6), nullptr, 2)]);
  return out;
}

std::string Bits(unsigned long long value, int n) {
  std::string out;
  for (int i = n - 1; i >= 0; --i) out.push_back(((value >> i) & 1U) != 0 ? '1' : '0');
  return out;
}

// A version 2 core segment up to its vendor consent section: every field zero but the
// version and the two letter fields ("AA" is zero as well).
std::string CoreHead() { return Bits(2, 6) + std::string(213 - 6, '0'); }

TEST(TcString, WhatIsEncodedDecodesTheSame) {
  for (const TcModel& m : tcf_text::EncoderModels()) {
    SCOPED_TRACE(tcf_text::Describe(m));
    std::string text = Encode(m);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
    std::string error;
    auto back = Decode(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(tcf_text::Describe(*back), tcf_text::Describe(m));
  }
  // Ids a field cannot hold are left out rather than spilling into the next field.
  TcModel wide;
  wide.purposeConsents = {0, 1, 24, 25};
  wide.specialFeatureOptIns = {13};
  wide.vendorConsents = {-3, 70000};
  auto back = Decode(Encode(wide));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->purposeConsents, (IdSet{1, 24}));
  EXPECT_TRUE(back->specialFeatureOptIns.empty());
  EXPECT_TRUE(back->vendorConsents.empty());
}

TEST(TcString, VendorsGoAsABitFieldUnlessRangesAreShorter) {
  using sdk::tcf::VendorEncoding;
  IdSet dense;
  for (int v = 1; v <= 40; ++v) dense.insert(v);
  IdSet run;
  for (int v = 3; v <= 300; ++v) run.insert(v);
  run.insert(1000);
  EXPECT_EQ(sdk::tcf::ChooseVendorEncoding({}), VendorEncoding::BitField);
  EXPECT_EQ(sdk::tcf::ChooseVendorEncoding({8}), VendorEncoding::BitField);
  EXPECT_EQ(sdk::tcf::ChooseVendorEncoding(dense), VendorEncoding::BitField);
  EXPECT_EQ(sdk::tcf::ChooseVendorEncoding({8, 97}), VendorEncoding::Ranges);
  EXPECT_EQ(sdk::tcf::ChooseVendorEncoding(run), VendorEncoding::Ranges);
}

TEST(TcString, TextThatIsNotATcStringGivesTheReason) {
  std::string good = Encode(tcf_text::EncoderModels().front());
  std::string core = good.substr(0, good.find('.'));
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"", "the core segment is empty"},
      {"CQ+vyPQ/", "the core segment is not base64url"},
      {core + "==", "the core segment is not base64url"},
      {core.substr(0, core.size() / 2), "the core segment is cut short"},
      {core.substr(0, core.size() - 3), "the core segment is cut short"},
      {core + ".", "segment 2 is empty"},
      {core + "." + FromBits(Bits(7, 3) + "0000"), "segment 2 has the unknown type 7"},
      {core + "." + FromBits(Bits(1, 3) + Bits(900, 16) + "0"), "segment 2 is cut short"},
      {FromBits(Bits(1, 6) + std::string(300, '0')), "the version is 1, not 2"},
      {FromBits(Bits(2, 6) + std::string(102, '0') + Bits(26, 6) + std::string(300, '0')),
       "the consent language is not two letters"},
      // Vendor ranges: one that runs backwards, one past the section's maximum id.
      {FromBits(CoreHead() + Bits(10, 16) + "1" + Bits(1, 12) + "1" + Bits(9, 16) + Bits(5, 16)),
       "the vendor consents has a bad range 9-5 for ids 1 to 10"},
      {FromBits(CoreHead() + Bits(10, 16) + "1" + Bits(1, 12) + "0" + Bits(11, 16)),
       "the vendor consents has a bad range 11-11 for ids 1 to 10"},
      {FromBits(CoreHead() + Bits(10, 16) + "1" + Bits(1, 12) + "0" + Bits(0, 16)),
       "the vendor consents has a bad range 0-0 for ids 1 to 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Decode(c.text, &error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(TcString, OverlappingRangesCoverTheirIdsOnce) {
  // The most a section can say: 4095 entries, each the whole id space.
  std::string section = Bits(65535, 16) + "1" + Bits(4095, 12);
  for (int i = 0; i < 4095; ++i) section += "1" + Bits(1, 16) + Bits(65535, 16);
  std::string empty = Bits(0, 16) + "0";
  auto m = Decode(FromBits(CoreHead() + section + empty + Bits(0, 12)));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->vendorConsents.size(), 65535U);
  EXPECT_EQ(*m->vendorConsents.rbegin(), 65535);
}

TEST(SignalReader, NamesWrongTypesOtherCharactersAndUnreadableStrings) {
  eng::KeyValueStore store;
  {
    sdk::tcf::SignalReader clean(store);
    EXPECT_FALSE(clean.Text(sdk::tcf::kTcStringKey));
    EXPECT_FALSE(clean.Int(sdk::tcf::kGdprAppliesKey));
    EXPECT_FALSE(clean.TcString());
    EXPECT_TRUE(clean.clean()) << "absent keys are not a fault";
  }
  store.SetInt(sdk::tcf::kPurposeConsentsKey, 0);  // zero: the same as the reader's first fallback
  store.SetString(sdk::tcf::kGdprAppliesKey, "1");
  store.SetString(sdk::tcf::kPurposeLegitimateInterestsKey, "0101x");
  store.SetString(sdk::tcf::kVendorConsentsKey, "0");  // the same as a fallback, but a text
  store.SetInt(sdk::tcf::kCmpSdkIdKey, 1);
  store.SetString(sdk::tcf::kTcStringKey, "CQ");
  sdk::tcf::SignalReader reader(store);
  EXPECT_FALSE(reader.Binary(sdk::tcf::kPurposeConsentsKey));
  EXPECT_FALSE(reader.Int(sdk::tcf::kGdprAppliesKey));
  EXPECT_EQ(reader.Binary(sdk::tcf::kPurposeLegitimateInterestsKey), "0101x") << "returned as it is";
  EXPECT_EQ(reader.Binary(sdk::tcf::kVendorConsentsKey), "0");
  EXPECT_EQ(reader.Int(sdk::tcf::kCmpSdkIdKey), 1);
  EXPECT_FALSE(reader.TcString());
  EXPECT_EQ(reader.Notes(),
            "IABTCF_PurposeConsents is not a text; IABTCF_gdprApplies is not an integer; "
            "IABTCF_PurposeLegitimateInterests holds characters other than 0 and 1; "
            "IABTCF_TCString is unreadable: the core segment is cut short");
}

}  // namespace
