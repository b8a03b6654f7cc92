/*
 * Packs a TcModel into dot-joined segments of bits and parses such a text back. Encode pushes
 * fields through a BitWriter; Decode loads each segment into a BitReader and reads the fields in
 * the same order and widths, so a change on one side needs its match on the other. Vendor sets
 * take whichever of two layouts ChooseVendorEncoding picks. Reading past the end yields zeros and
 * sets a flag that Decode tests once per segment, so the field readers need not check every read.
 */
#include "platform/sdk/TcString.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sdk::tcf {
namespace {

constexpr int kMaxVendorId = 0xFFFF;     // 16 bits
constexpr int kMaxRangeEntries = 0xFFF;  // 12 bits
constexpr int kDisclosedVendorsSegment = 1;
constexpr int kAllowedVendorsSegment = 2;
constexpr int kPublisherSegment = 3;

// A character's place is its 6-bit value: BitWriter indexes by it, BitReader searches for it.
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

class BitWriter {
 public:
  // The low `bits` bits of value, most significant first.
  void Int(std::uint64_t value, int bits) {
    // Bits above the width are dropped: 4097 written in 12 bits becomes 1.
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1U) != 0);
  }
  void Bool(bool value) { bits_.push_back(value); }
  // Bit n (from 0) is id n + 1.
  void Ids(const IdSet& ids, int bits) {
    for (int id = 1; id <= bits; ++id) Bool(ids.count(id) != 0);
  }
  void Letters(const std::string& two) {
    for (std::size_t i = 0; i < 2; ++i) {
      // A missing letter counts as 'A' and lower case is raised first: "e" is written as 4, then
      // 0.
      char c = i < two.size() ? two[i] : 'A';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      Int(c >= 'A' && c <= 'Z' ? static_cast<unsigned>(c - 'A') : 0U, 6);
    }
  }

  // Zero bits up to whole bytes, then base64url of the bytes without '=' padding.
  [[nodiscard]] std::string Base64Url() const {
    std::vector<bool> bits = bits_;
    while (bits.size() % 8 != 0) bits.push_back(false);
    std::string out;
    // Whole bytes of 8 bits, read as 6-bit groups; the last group is filled with zeros.
    for (std::size_t i = 0; i < bits.size(); i += 6) {
      unsigned v = 0;
      // One byte gives two characters: its first six bits, then its last two followed by four
      // zeros.
      for (std::size_t j = 0; j < 6; ++j) v = (v << 1U) | (i + j < bits.size() && bits[i + j] ? 1U : 0U);
      out.push_back(kBase64Url[v]);
    }
    return out;
  }

 private:
  std::vector<bool> bits_;
};

class BitReader {
 public:
  // False when the text holds a character outside base64url.
  bool Load(std::string_view text) {
    bits_.clear();
    bits_.reserve(text.size() * 6);
    for (char c : text) {
      std::size_t v = kBase64Url.find(c);
      if (v == std::string_view::npos) return false;
      for (int i = 5; i >= 0; --i) bits_.push_back(((v >> static_cast<unsigned>(i)) & 1U) != 0);
    }
    // Resetting the position and the flag lets one reader serve every segment. A false return
    // above skips this and leaves the bits half loaded, so nothing may be read after it.
    pos_ = 0;
    short_ = false;
    return true;
  }
  // Reads past the end give 0 and mark the segment as cut short.
  std::uint64_t Int(int bits) {
    std::uint64_t v = 0;
    for (int i = 0; i < bits; ++i) v = (v << 1U) | (Bit() ? 1U : 0U);
    return v;
  }
  bool Bit() {
    if (pos_ >= bits_.size()) {
      // Stays set until the next Load, so a caller can read many fields and check once.
      short_ = true;
      return false;
    }
    return bits_[pos_++];
  }
  IdSet Ids(int bits) {
    IdSet ids;
    for (int id = 1; id <= bits; ++id) {
      if (Bit()) ids.insert(id);
    }
    return ids;
  }
  [[nodiscard]] bool cutShort() const { return short_; }

 private:
  std::vector<bool> bits_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

// Runs of consecutive ids: (first, last).
std::vector<std::pair<int, int>> Runs(const IdSet& ids) {
  std::vector<std::pair<int, int>> runs;
  // The set runs in ascending order, so an id either extends the last run or starts a new one: {1,
  // 2, 3, 7} gives (1, 3) and (7, 7).
  for (int id : ids) {
    if (!runs.empty() && runs.back().second + 1 == id) {
      runs.back().second = id;
    } else {
      runs.emplace_back(id, id);
    }
  }
  return runs;
}

// Ids outside 1 to max are dropped, not moved to the nearest limit.
IdSet Clamp(const IdSet& ids, int max) {
  IdSet out;
  for (int id : ids) {
    if (id >= 1 && id <= max) out.insert(id);
  }
  return out;
}

void WriteVendors(BitWriter& w, const IdSet& given) {
  IdSet vendors = Clamp(given, kMaxVendorId);
  // The highest id is also the length of the bit field, so an empty set takes 16 zero bits and the
  // layout flag, nothing more.
  int maxId = vendors.empty() ? 0 : *vendors.rbegin();
  w.Int(static_cast<std::uint64_t>(maxId), 16);
  if (ChooseVendorEncoding(vendors) == VendorEncoding::BitField) {
    w.Bool(false);
    w.Ids(vendors, maxId);
    return;
  }
  w.Bool(true);
  auto runs = Runs(vendors);
  // The count fits in 12 bits because ChooseVendorEncoding turns to the bit field above 4095 runs.
  w.Int(runs.size(), 12);
  for (auto [first, last] : runs) {
    w.Bool(first != last);
    w.Int(static_cast<std::uint64_t>(first), 16);
    if (first != last) w.Int(static_cast<std::uint64_t>(last), 16);
  }
}

// Returns false in every case, so a reader can report and leave in one statement; a null error
// just loses the text.
bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

// Letters as 6-bit numbers, 'A' = 0.
bool ReadLetters(BitReader& r, std::string& out, const char* field, std::string* error) {
  out.clear();
  for (int i = 0; i < 2; ++i) {
    auto v = r.Int(6);
    // Six bits reach 63 but letters end at 25. Past the end of the segment the reads give 0, which
    // passes as 'A', and Decode reports the cut later.
    if (v > 25) return Fail(error, std::string(field) + " is not two letters");
    out.push_back(static_cast<char>('A' + v));
  }
  return true;
}

// Ranges go into a sorted, merged list first: overlapping entries cannot make the
// decoder walk the same ids over and over.
bool ReadVendors(BitReader& r, IdSet& out, const char* section, std::string* error) {
  out.clear();
  // Sixteen bits cap this at 65535, which bounds the resulting set in both layouts.
  int maxId = static_cast<int>(r.Int(16));
  bool ranges = r.Bit();
  if (!ranges) {
    out = r.Ids(maxId);
    return true;
  }
  int entries = static_cast<int>(r.Int(12));
  std::vector<std::pair<int, int>> spans;
  for (int i = 0; i < entries && !r.cutShort(); ++i) {
    bool isRange = r.Bit();
    int first = static_cast<int>(r.Int(16));
    int last = isRange ? static_cast<int>(r.Int(16)) : first;
    // A cut entry holds zeros and could fail the test below with a misleading text; leaving here
    // lets Decode report the cut.
    if (r.cutShort()) break;
    if (first < 1 || last < first || last > maxId) {
      return Fail(error, std::string(section) + " has a bad range " + std::to_string(first) + "-" +
                             std::to_string(last) + " for ids 1 to " + std::to_string(maxId));
    }
    spans.emplace_back(first, last);
  }
  std::sort(spans.begin(), spans.end());
  int done = 0;  // ids up to here are in
  for (auto [first, last] : spans) {
    // Spans (3, 5) and (4, 8) add 3 to 5, then only 6 to 8. Ids arrive in ascending order, so the
    // end is the right insertion hint.
    for (int id = std::max(first, done + 1); id <= last; ++id) out.insert(out.end(), id);
    done = std::max(done, last);
  }
  return true;
}

// Publisher restrictions are read past, not kept: the sandbox never writes any.
bool SkipRestrictions(BitReader& r, int& count, std::string* error) {
  count = static_cast<int>(r.Int(12));
  // Both counts can reach 4095; stopping when the bits run out ties the work to the length of the
  // text, not to the counts it claims.
  for (int i = 0; i < count && !r.cutShort(); ++i) {
    r.Int(6);  // purpose
    r.Int(2);  // restriction type
    int entries = static_cast<int>(r.Int(12));
    for (int e = 0; e < entries && !r.cutShort(); ++e) {
      bool isRange = r.Bit();
      auto first = r.Int(16);
      auto last = isRange ? r.Int(16) : first;
      if (!r.cutShort() && (first < 1 || last < first)) {
        return Fail(error, "a publisher restriction has a range that runs backwards");
      }
    }
  }
  return true;
}

bool ReadCore(BitReader& r, TcModel& m, std::string* error) {
  m.version = static_cast<int>(r.Int(6));
  // The layout below is that of version 2, so another version stops here before more fields are
  // read.
  if (m.version != 2) return Fail(error, "the version is " + std::to_string(m.version) + ", not 2");
  m.created = static_cast<std::int64_t>(r.Int(36));
  m.lastUpdated = static_cast<std::int64_t>(r.Int(36));
  m.cmpId = static_cast<int>(r.Int(12));
  m.cmpVersion = static_cast<int>(r.Int(12));
  m.consentScreen = static_cast<int>(r.Int(6));
  if (!ReadLetters(r, m.consentLanguage, "the consent language", error)) return false;
  m.vendorListVersion = static_cast<int>(r.Int(12));
  m.policyVersion = static_cast<int>(r.Int(6));
  m.isServiceSpecific = r.Bit();
  m.useNonStandardTexts = r.Bit();
  m.specialFeatureOptIns = r.Ids(12);
  m.purposeConsents = r.Ids(24);
  m.purposeLegitimateInterests = r.Ids(24);
  m.purposeOneTreatment = r.Bit();
  if (!ReadLetters(r, m.publisherCountryCode, "the publisher country", error)) return false;
  if (!ReadVendors(r, m.vendorConsents, "the vendor consents", error)) return false;
  if (!ReadVendors(r, m.vendorLegitimateInterests, "the vendor legitimate interests", error)) return false;
  return SkipRestrictions(r, m.publisherRestrictions, error);
}

}  // namespace

VendorEncoding ChooseVendorEncoding(const IdSet& vendors) {
  IdSet ids = Clamp(vendors, kMaxVendorId);
  if (ids.empty()) return VendorEncoding::BitField;
  auto runs = Runs(ids);
  if (runs.size() > static_cast<std::size_t>(kMaxRangeEntries)) return VendorEncoding::BitField;
  std::size_t rangeBits = 12;
  // A single id costs a flag and 16 bits, a run a flag and two ids of 16 bits.
  for (auto [first, last] : runs) rangeBits += first == last ? 17 : 33;
  // Both layouts start with the same 17 bits, so only the rest is compared. Ids {8, 21, 52, 97}
  // need 12 + 4 * 17 = 80 bits as ranges against 97 as a field, so ranges win; {8, 21, 52} need 63
  // against 52 and stay a field. A tie goes to the field.
  return rangeBits < static_cast<std::size_t>(*ids.rbegin()) ? VendorEncoding::Ranges : VendorEncoding::BitField;
}

std::string Encode(const TcModel& m) {
  constexpr std::int64_t kMax36 = (std::int64_t{1} << 36) - 1;
  BitWriter core;
  core.Int(static_cast<std::uint64_t>(m.version), 6);
  // Clamped because the cast and the 36-bit cut would turn a negative or oversized time into an
  // unrelated one.
  core.Int(static_cast<std::uint64_t>(std::clamp<std::int64_t>(m.created, 0, kMax36)), 36);
  core.Int(static_cast<std::uint64_t>(std::clamp<std::int64_t>(m.lastUpdated, 0, kMax36)), 36);
  core.Int(static_cast<std::uint64_t>(m.cmpId), 12);
  core.Int(static_cast<std::uint64_t>(m.cmpVersion), 12);
  core.Int(static_cast<std::uint64_t>(m.consentScreen), 6);
  core.Letters(m.consentLanguage);
  core.Int(static_cast<std::uint64_t>(m.vendorListVersion), 12);
  core.Int(static_cast<std::uint64_t>(m.policyVersion), 6);
  core.Bool(m.isServiceSpecific);
  core.Bool(m.useNonStandardTexts);
  core.Ids(m.specialFeatureOptIns, 12);
  core.Ids(m.purposeConsents, 24);
  core.Ids(m.purposeLegitimateInterests, 24);
  core.Bool(m.purposeOneTreatment);
  core.Letters(m.publisherCountryCode);
  WriteVendors(core, m.vendorConsents);
  WriteVendors(core, m.vendorLegitimateInterests);
  // SkipRestrictions reads this count even when it is zero; a core without it would decode as cut
  // short.
  core.Int(0, 12);  // no publisher restrictions
  std::string out = core.Base64Url();
  if (!m.vendorsDisclosed.empty()) {
    BitWriter disclosed;
    disclosed.Int(kDisclosedVendorsSegment, 3);
    WriteVendors(disclosed, m.vendorsDisclosed);
    out += "." + disclosed.Base64Url();
  }
  return out;
}

std::optional<TcModel> Decode(std::string_view text, std::string* error) {
  TcModel m;
  BitReader r;
  std::size_t start = 0;
  for (int index = 0; start <= text.size(); ++index) {
    std::size_t dot = text.find('.', start);
    std::string_view segment = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // After the last segment this goes one past the size and ends the loop. A trailing dot leaves
    // start equal to the size, so one more round runs and reports an empty segment; an empty text
    // fails the same way as the core.
    start = dot == std::string_view::npos ? text.size() + 1 : dot + 1;
    std::string which = index == 0 ? "the core segment" : "segment " + std::to_string(index + 1);
    if (segment.empty()) {
      Fail(error, which + " is empty");
      return std::nullopt;
    }
    if (!r.Load(segment)) {
      Fail(error, which + " is not base64url");
      return std::nullopt;
    }
    if (index == 0) {
      if (!ReadCore(r, m, error)) return std::nullopt;
    } else {
      // Types 2 and 3 are accepted with nothing read beyond the type. Type 1 fills the model, and
      // a second one replaces the first, since ReadVendors clears its output.
      auto type = static_cast<int>(r.Int(3));
      if (type == kDisclosedVendorsSegment) {
        if (!ReadVendors(r, m.vendorsDisclosed, "the disclosed vendors", error)) return std::nullopt;
      } else if (type != kAllowedVendorsSegment && type != kPublisherSegment) {
        Fail(error, which + " has the unknown type " + std::to_string(type));
        return std::nullopt;
      }
    }
    // The readers may return true on a cut segment with zeros in the fields, so the model is given
    // up here.
    if (r.cutShort()) {
      Fail(error, which + " is cut short");
      return std::nullopt;
    }
  }
  return m;
}

}  // namespace sdk::tcf
