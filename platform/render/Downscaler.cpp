#include "platform/render/Downscaler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// The game's art is made for this screen; on a smaller one it is drawn smaller.
constexpr float kReferenceWidth = 1920.0F;
constexpr float kReferenceHeight = 1080.0F;
}  // namespace

float ReferenceArtScale(int screenWidth, int screenHeight) {
  return std::min(1.0F, std::max(static_cast<float>(screenWidth) / kReferenceWidth,
                                 static_cast<float>(screenHeight) / kReferenceHeight));
}

int HeldArtSide(int side, float scale) {
  return std::max(1, static_cast<int>(std::ceil(static_cast<float>(side) * scale - 1e-3F)));
}

Downscaler::Downscaler(int sourceW, int sourceH, int outW, int outH)
    : w_(sourceW), ow_(outW), xs_(Spans(sourceW, outW)), ys_(Spans(sourceH, outH)) {
  line_.resize(static_cast<std::size_t>(outW) * 4U);
  sum_.resize(static_cast<std::size_t>(outW) * 4U);
}

int Downscaler::MostSourceRows() const {
  std::size_t most = 1;
  for (const auto& taps : ys_) most = std::max(most, taps.size());
  return static_cast<int>(most);
}

void Downscaler::Finish(std::uint32_t* out) const {
  for (int x = 0; x < ow_; ++x) {
    const std::uint64_t* v = &sum_[static_cast<std::size_t>(x) * 4U];
    const std::uint64_t a = v[3];
    auto px = static_cast<std::uint32_t>((a + 32768U) >> 16U) << 24U;
    if (a != 0U) {
      // One division a pixel rather than three (this loop is most of a large upload).
      const double inv = 1.0 / static_cast<double>(a);
      // Channels are never negative, so adding a half and truncating rounds to nearest.
      auto channel = [inv](std::uint64_t c) {
        return static_cast<std::uint32_t>(static_cast<double>(c) * inv + 0.5);  // NOLINT(bugprone-incorrect-roundings)
      };
      px |= channel(v[0]) << 16U | channel(v[1]) << 8U | channel(v[2]);
    }
    out[x] = px;
  }
}

// For each output pixel, the source pixels under it and how much of it each covers.
Downscaler::Axis Downscaler::Spans(int source, int out) {
  Axis axis(static_cast<std::size_t>(out));
  const auto s = static_cast<long long>(source);
  const auto u = static_cast<long long>(out);
  for (long long o = 0; o < u; ++o) {
    // In 1/out of a source pixel: the output pixel covers [o * source, (o + 1) * source).
    const long long begin = o * s;
    const long long end = begin + s;
    auto& taps = axis[static_cast<std::size_t>(o)];
    std::uint32_t given = 0;
    for (long long i = begin / u; i * u < end && i < s; ++i) {
      const long long cover = std::min(end, (i + 1) * u) - std::max(begin, i * u);
      const auto weight = static_cast<std::uint32_t>((cover * 256 + s / 2) / s);
      taps.push_back({static_cast<int>(i), weight});
      given += weight;
    }
    // Rounding leaves the sum a little off 256: the largest share takes the difference.
    auto largest =
        std::max_element(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.weight < b.weight; });
    largest->weight = largest->weight + 256U - given;
  }
  return axis;
}

// One source row across: alpha-weighted colours and alpha, in 256ths.
void Downscaler::Line(const std::uint8_t* row, int at) {
  if (at == lineOf_) return;  // the row two output rows share
  lineOf_ = at;
  for (int x = 0; x < ow_; ++x) {
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    std::uint32_t a = 0;
    for (const Tap& t : xs_[static_cast<std::size_t>(x)]) {
      const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(t.at) * 4;
      const std::uint32_t wa = std::uint32_t{p[3]} * t.weight;
      r += std::uint32_t{p[0]} * wa;
      g += std::uint32_t{p[1]} * wa;
      b += std::uint32_t{p[2]} * wa;
      a += wa;
    }
    std::uint32_t* o = &line_[static_cast<std::size_t>(x) * 4U];
    o[0] = r;
    o[1] = g;
    o[2] = b;
    o[3] = a;
  }
}

void VisibleBounds::AddRow(const std::uint8_t* row, int w, int y) {
  int first = 0;
  while (first < x0 && row[first * 4 + 3] == 0) ++first;
  int last = w - 1;
  while (last >= x1 && row[last * 4 + 3] == 0) --last;
  x0 = std::min(x0, first);
  x1 = std::max(x1, last + 1);
  if (y0 < 0) y0 = y;
  y1 = y + 1;
}

void VisibleBounds::AddArgbRow(const std::uint32_t* row, int w, int y) {
  int first = 0;
  while (first < x0 && (row[first] >> 24U) == 0) ++first;
  int last = w - 1;
  while (last >= x1 && (row[last] >> 24U) == 0) --last;
  x0 = std::min(x0, first);
  x1 = std::max(x1, last + 1);
  if (y0 < 0) y0 = y;
  y1 = y + 1;
}

std::uint8_t ArgbRowCoverage(const std::uint32_t* row, int w, int y, VisibleBounds& seen) {
  std::uint8_t least = 255;
  std::uint32_t any = 0;
  for (int x = 0; x < w; ++x) {
    const auto a = static_cast<std::uint8_t>(row[x] >> 24U);
    least = std::min(least, a);
    any |= a;
  }
  if (any != 0) seen.AddArgbRow(row, w, y);
  return least;
}

void Coverage(HeldArt& art) {
  std::uint8_t minAlpha = 255;
  VisibleBounds seen;
  for (int y = 0; y < art.height; ++y) {
    const std::uint32_t* row = &art.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(art.width)];
    minAlpha = std::min(minAlpha, ArgbRowCoverage(row, art.width, y, seen));
  }
  art.opaque = minAlpha == 255;
  art.visible = seen.rect();
}

}  // namespace eng
