// The web build's stand-ins for the floating-point std::to_chars and std::from_chars,
// checked here against libstdc++'s own, which the desktop build uses.
#include "platform/engine/Compat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

template <typename T>
void ExpectSameRead(std::string_view text) {
  const T kUntouched = static_cast<T>(-12345.5);
  T ours = kUntouched;
  // A variable may be called std here because a name before :: is looked up among namespaces and
  // types only, so std::from_chars still finds the library.
  T std = kUntouched;
  const auto a = eng::detail::FromCharsByStrtod(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), std);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  // NaN is tested apart, since two NaNs may differ in their bits and still both be right.
  if (std::isnan(std)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  } else {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    // Compares bits, because == would take -0 and 0 as equal.
    EXPECT_EQ(std::bit_cast<Bits>(ours), std::bit_cast<Bits>(std))
        << '"' << text << '"' << " read " << ours << " against " << std;
  }
}

TEST(CompatTest, FromCharsStandInReadsAsTheStandardOne) {
  const std::vector<std::string_view> cases = {
      "1.5",   "-0.25e3", "0",    "-0",     "3.4028235e38", "1e39", "1e400",   "1e-400",
      "1e-40", "1e-310",  "",     "+1",     " 1",           "-",    "-+1",     "- 1",
      "abc",   ".5",      "5.",   "1.5xyz", "1e",           "1e+",  "2.5e-3x", "0x1p3",
      "-0x10", "inf",     "-inf", "nan",    "infinity",     "1,5",  "0.1",     "123456789012345678901234567890",
  };
  // Both types matter for each text: 1e39 overflows a float but not a double, and 1e-40 is
  // subnormal only as a float. Plain strtod would also accept "+1" and " 1" and read "0x1p3" as 8,
  // where std::from_chars refuses the first two and reads just the 0 of the third.
  for (std::string_view text : cases) {
    ExpectSameRead<float>(text);
    ExpectSameRead<double>(text);
  }
}

template <typename T>
std::string Written(T value, bool standIn) {
  char buf[64];
  const auto r = standIn ? eng::detail::ToCharsBySnprintf(buf, buf + sizeof buf, value)
                         : std::to_chars(buf, buf + sizeof buf, value);
  EXPECT_EQ(r.ec, std::errc());
  // std::to_chars writes no terminating zero, so the text's length has to come from the returned
  // end pointer.
  return {buf, r.ptr};
}

TEST(CompatTest, ToCharsStandInWritesTheStandardText) {
  std::vector<float> values = {0.0F,
                               -0.0F,
                               1.0F,
                               0.1F,
                               1e6F,
                               1e-4F,
                               1e-5F,
                               123456.0F,
                               1234567.0F,
                               16777216.0F,
                               268435488.0F,
                               -2.5F,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               0.3F,
                               2.0F / 3.0F};
  // Powers of two and their neighbours (where the gap below is half the gap above), and
  // a sweep across every exponent of both signs.
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0F, e);
    values.insert(values.end(),
                  {p, std::nextafter(p, 0.0F), std::nextafter(p, std::numeric_limits<float>::infinity())});
  }
  // Steps through the bit patterns from 0 up to just below negative infinity, about 107,000
  // values, with some positive NaNs among them.
  for (std::uint64_t bits = 0; bits < 0xFF800000ULL; bits += 40009) {
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  }
  int mismatches = 0;
  for (float v : values) {
    const std::string ours = Written(v, true);
    const std::string std = Written(v, false);
    // Only the first ten differences are printed, but the counter goes on for the total below.
    if (ours != std && ++mismatches <= 10) ADD_FAILURE() << "ours " << ours << " against " << std;
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size();

  char small[3];
  // "0.125" needs five characters and must be refused, while "0.5" fills the three exactly and
  // must succeed, so no room may be demanded for a terminating zero.
  EXPECT_EQ(eng::detail::ToCharsBySnprintf(small, small + sizeof small, 0.125F).ec, std::errc::value_too_large);
  EXPECT_EQ(eng::detail::ToCharsBySnprintf(small, small + sizeof small, 0.5F).ec, std::errc());
}

}  // namespace
