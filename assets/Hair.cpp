/*
 * Paints hair locks and styled strands as sprites and records in the manifest how to find them.
 * MakeStrand samples a centre line with widths and normals; SmoothStrand or Coils shade it on a
 * scratch canvas, and Finish lays that over an outline on the output canvas. DrawLock and
 * DrawStyle mainly choose the curve and width functions. AddHair runs both for eight colours and
 * writes the tables DrawClient reads, so it must run before a client is drawn.
 */
#include "assets/Hair.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "assets/Style.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCentreX = kLockW * 0.5F;
constexpr float kTipY = kLockH - 5.0F;

struct Strand {
  std::vector<Vec2> c;   // centre line, root first
  std::vector<float> w;  // full width at each point
  std::vector<Vec2> n;   // unit normal (pointing to +x side at the root)
};

// Samples t from root to tip inclusive, so 80 samples give 81 points; samples must be at least 1.
// y advances evenly, only x bends, and negative widths become 0.
Strand MakeStrand(int samples, const std::function<float(float)>& x, const std::function<float(float)>& width) {
  Strand s;
  for (int i = 0; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    s.c.push_back({x(t), kLockRootY + (kTipY - kLockRootY) * t});
    s.w.push_back(std::max(0.0F, width(t)));
  }
  for (size_t i = 0; i < s.c.size(); ++i) {
    // Takes the direction from both neighbours, or from one at the ends. A strand running along +y
    // has d = (0, 1) and so the normal (1, 0).
    const Vec2 d = Normalized(s.c[std::min(i + 1, s.c.size() - 1)] - s.c[i == 0 ? 0 : i - 1]);
    s.n.push_back({d.y, -d.x});
  }
  return s;
}

// A line running along the strand at `frac` of the half width from the centre.
std::vector<Vec2> Along(const Strand& s, float frac, float t0, float t1) {
  std::vector<Vec2> pts;
  const auto n = static_cast<float>(s.c.size() - 1);
  for (size_t i = 0; i < s.c.size(); ++i) {
    const float t = static_cast<float>(i) / n;
    if (t < t0 || t > t1) continue;
    pts.push_back(s.c[i] + s.n[i] * (frac * s.w[i] * 0.5F));
  }
  return pts;
}

// Blends a straight ramp from w0 to w1 with a sine bump that reaches wMid halfway: three points
// with 1, 7, 1 get exactly those widths. A single point gets w0.
std::vector<float> Taper(size_t count, float w0, float wMid, float w1) {
  std::vector<float> ws;
  for (size_t i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    const float m = std::sin(t * kPi);
    ws.push_back((w0 + (w1 - w0) * t) * (1 - m) + wMid * m);
  }
  return ws;
}

struct Tones {
  Color base, dark, deep, light, shine, line;
};
Tones TonesOf(Color hair) {
  return {hair, Shade(hair, -0.3F), Shade(hair, -0.5F), Shade(hair, 0.3F), Shade(hair, 0.62F), OutlineOf(hair)};
}

// A second, shorter tip that splits off near the end so a lock reads as hair, not a horn.
void SplitTip(Canvas& layer, const Strand& s, Color colour, float side) {
  // Starts about two thirds along: 81 points give index 53. The direction reads point i0 + 4, so
  // the strand needs at least four more samples after this one.
  const size_t i0 = s.c.size() * 66 / 100;
  const Vec2 a = s.c[i0] + s.n[i0] * (side * s.w[i0] * 0.22F);
  const Vec2 dir = Normalized(s.c[i0 + 4] - s.c[i0]);
  const Vec2 b = a + dir * 22 + Vec2{side * 9, 0};
  layer.Fill(Path::Curve(a, a + dir * 10, b - Vec2{side * 3, 6}, b, s.w[i0] * 0.5F, 0.8F), colour);
}

// Smooth strand: silhouette, shadow side, highlight, a few strand lines.
void SmoothStrand(Canvas& layer, const Strand& s, const Tones& k, float shineT0, float shineT1) {
  // The base and the split tip go first because they set the lock's shape; the later fills use
  // Blend::Atop, which colours only what is already covered.
  layer.Fill(Path::Stroke(s.c, s.w), k.base);
  // Puts the split on the side away from the sweep: a tip more than 2 pixels to the +x side of the
  // centre gets it on the -x side.
  const float side = s.c.back().x > kCentreX + 2 ? -1.0F : 1.0F;
  SplitTip(layer, s, k.base, side);
  // Shadow on the +x side and towards the root, where neighbouring locks overlap.
  layer.Fill(Path::Stroke(Along(s, 0.55F, 0, 1), Taper(s.c.size(), 18, 14, 2)), WithAlpha(k.dark, 0.75F), 1,
             Blend::Atop);
  layer.Fill(Path::Polygon({{0, 0}, {kLockW, 0}, {kLockW, 26}, {0, 16}}),
             Paint::Linear({0, 0}, {0, 24}, {{0, WithAlpha(k.dark, 0.5F)}, {1, WithAlpha(k.dark, 0)}}), 1, Blend::Atop);
  auto shine = Along(s, -0.35F, shineT0, shineT1);
  if (shine.size() > 2)
    layer.Fill(Path::Stroke(shine, Taper(shine.size(), 1, 7, 1)), WithAlpha(k.light, 0.9F), 1, Blend::Atop);
  // Covers the first part of the shine: for 0.12 to 0.62 it runs from 0.17 to 0.345. A short range
  // can leave too few samples to stroke, hence the size tests.
  auto glint = Along(s, -0.4F, shineT0 + 0.05F, shineT0 + (shineT1 - shineT0) * 0.45F);
  if (glint.size() > 2)
    layer.Fill(Path::Stroke(glint, Taper(glint.size(), 0.5F, 3, 0.5F)), WithAlpha(k.shine, 0.9F), 1, Blend::Atop);
  const float lines[][3] = {{-0.05F, 0.08F, 0.85F}, {0.3F, 0.2F, 0.95F}, {-0.62F, 0.3F, 0.8F}};
  for (const auto& l : lines) {
    auto pts = Along(s, l[0], l[1], l[2]);
    if (pts.size() > 2)
      layer.Fill(Path::Stroke(pts, Taper(pts.size(), 0.4F, 1.6F, 0.3F)), WithAlpha(k.line, 0.35F), 1, Blend::Atop);
  }
}

// A stack of ringlets along the strand, each shaded top-light to bottom-dark.
void Coils(Canvas& layer, const Strand& s, const Tones& k, int count, float t0, float t1, float ry, float extra) {
  const auto n = static_cast<float>(s.c.size() - 1);
  // Painted from the tip to the root, so a ringlet overlaps its neighbour on the tip side.
  for (int i = count - 1; i >= 0; --i) {
    // Six coils from 0.1 to 0.86 are 0.152 apart, so i = 1 lands at t 0.252, point 23 of a
    // 90-sample strand. A single coil sits at t0 without dividing by zero.
    const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
    const auto idx = static_cast<size_t>(std::lround(t * n));
    const Vec2 c = s.c[idx];
    // The extra makes ringlets bulge past the strand; they are filled without Atop, so they shape
    // the silhouette themselves.
    const float rx = s.w[idx] * 0.5F + extra;
    const float tilt = 0.28F + 0.06F * static_cast<float>(i % 2);
    const float r = ry * (1.0F - 0.35F * t);
    Path coil = Path::Ellipse(c, rx, r, tilt);
    layer.Fill(coil, Paint::Linear({c.x, c.y + r}, {c.x, c.y - r}, {{0, k.light}, {0.45F, k.base}, {1, k.dark}}));
    // Spiral groove and the rim that separates one ringlet from the next.
    auto groove = SampleBezier(c + Vec2{-rx * 0.8F, r * 0.1F}, c + Vec2{-rx * 0.3F, -r * 0.9F},
                               c + Vec2{rx * 0.4F, -r * 0.6F}, c + Vec2{rx * 0.75F, r * 0.35F}, 16);
    layer.Fill(Path::Stroke(groove, Taper(groove.size(), 0.6F, 2.4F, 0.6F)), WithAlpha(k.deep, 0.7F));
    auto gloss = SampleBezier(c + Vec2{-rx * 0.55F, r * 0.35F}, c + Vec2{-rx * 0.2F, r * 0.7F},
                              c + Vec2{rx * 0.2F, r * 0.72F}, c + Vec2{rx * 0.45F, r * 0.45F}, 10);
    layer.Fill(Path::Stroke(gloss, Taper(gloss.size(), 0.5F, 3.2F, 0.5F)), WithAlpha(k.shine, 0.85F));
    layer.Fill(coil.Outline(1.6F), WithAlpha(k.line, 0.55F));
  }
}

// Starts at 0.78 w, swells, and closes to 0 at t = 1; a larger bluntness holds the width longer.
// Width 40 with bluntness 2.4 gives 31.2 at the root and about 35.9 halfway.
float WidthProfile(float t, float w, float bluntness) {
  return w * (0.78F + 0.32F * std::sqrt(t) + 0.2F * t) * (1.0F - std::pow(t, bluntness));
}

void Finish(Canvas& out, const Canvas& layer, const Tones& k) {
  // The silhouette must come first: the layer then covers its inside and leaves just the rim as
  // the outline.
  out.DrawSilhouette(layer, kOutline * 0.85F, k.line);
  out.DrawLayer(layer);
}

}  // namespace

// Gives a colour's row in the lock tables: 4 to 6 move up one and 7 takes row 4. Other numbers
// give -1, which is no usable index. AddHair writes the same list as colourRows, so change both
// together.
int LockColourRow(int colour) {
  static constexpr int kRows[8] = {0, 1, 2, 3, 5, 6, 7, 4};
  return colour >= 0 && colour < 8 ? kRows[colour] : -1;
}

Canvas DrawLock(Color hair, int curl, int position) {
  const Tones k = TonesOf(hair);
  // Positions 0, 1 and 2 bend the tip by -13, 0 and 13 pixels; the power of t in the curves keeps
  // the bend small near the root.
  const float sweep = (static_cast<float>(position) - 1.0F) * 13.0F;
  Canvas layer(kLockW, kLockH);
  if (curl == 0) {
    auto s = MakeStrand(
        80,
        [&](float t) { return kCentreX + sweep * std::pow(t, 1.5F) + 2.6F * std::sin(2 * kPi * 1.1F * t + 0.3F) * t; },
        [&](float t) { return WidthProfile(t, 40, 2.4F); });
    SmoothStrand(layer, s, k, 0.12F, 0.62F);
  } else if (curl == 1) {
    auto s = MakeStrand(
        90,
        [&](float t) {
          return kCentreX + sweep * std::pow(t, 1.5F) + 7.5F * std::sin(2 * kPi * 1.8F * t) * std::min(1.0F, t * 3);
        },
        [&](float t) { return WidthProfile(t, 41, 2.6F) * (1 + 0.1F * std::sin(2 * kPi * 3.6F * t)); });
    SmoothStrand(layer, s, k, 0.08F, 0.5F);
    // Curl turns: short arcs where the wave swings back.
    for (int i = 0; i < 3; ++i) {
      const float t = 0.28F + 0.27F * static_cast<float>(i);
      // 90 must match the sample count above: t 0.28, 0.55 and 0.82 pick points 25, 49 and 73.
      const auto idx = static_cast<size_t>(t * 90);
      const Vec2 c = s.c[idx];
      const float hw = s.w[idx] * 0.5F;
      auto arc = SampleBezier(c + Vec2{-hw * 0.9F, 4}, c + Vec2{-hw * 0.3F, -6}, c + Vec2{hw * 0.3F, -6},
                              c + Vec2{hw * 0.9F, 3}, 14);
      layer.Fill(Path::Stroke(arc, Taper(arc.size(), 0.5F, 2.4F, 0.5F)), WithAlpha(k.deep, 0.55F), 1, Blend::Atop);
    }
  } else {
    auto s = MakeStrand(
        90, [&](float t) { return kCentreX + sweep * 0.8F * std::pow(t, 1.4F) + 2.0F * std::sin(2 * kPi * 3 * t); },
        [&](float t) { return WidthProfile(t, 34, 3.0F); });
    // This dark strand lies behind the ringlets and shows as shadow in the gaps between them.
    layer.Fill(Path::Stroke(s.c, s.w), k.dark);
    Coils(layer, s, k, 6, 0.1F, 0.86F, 13.5F, 4.0F);
  }
  Canvas out(kLockW, kLockH);
  Finish(out, layer, k);
  return out;
}

Canvas DrawStyle(Color hair, HairStyle style) {
  const Tones k = TonesOf(hair);
  Canvas layer(kLockW, kLockH);
  if (style == HairStyle::Straight) {
    auto s = MakeStrand(
        80, [&](float t) { return kCentreX + 1.2F * std::sin(2 * kPi * 0.6F * t); },
        [&](float t) { return 42 * (1 - std::pow(t, 4.0F)) * (0.95F + 0.15F * t); });
    SmoothStrand(layer, s, k, 0.05F, 0.85F);
    // The glossy band of freshly straightened hair.
    for (int i = 0; i < 5; ++i) {
      const float x = 14 + static_cast<float>(i) * 8.0F;
      const float y = 62 + static_cast<float>(i % 2) * 4.0F;
      layer.Fill(Path::Ellipse({x, y}, 2.2F, 9, 0.08F), WithAlpha(k.shine, 0.85F), 1, Blend::Atop);
    }
  } else if (style == HairStyle::Curl1) {
    auto s = MakeStrand(
        90, [&](float t) { return kCentreX + 3 * std::sin(2 * kPi * 1.5F * t); },
        [&](float t) { return WidthProfile(t, 36, 3.2F); });
    layer.Fill(Path::Stroke(s.c, s.w), k.dark);
    Coils(layer, s, k, 4, 0.13F, 0.84F, 20, 7);
  } else {
    // Crimped perm: a tight zigzag with rounded corners.
    auto tri = [](float t) { return 2 * std::abs(2 * (t - std::floor(t + 0.5F))) - 1; };
    // tri swings between -1 and 1, and 5.5 * t gives eleven straight runs. It starts at -1, so the
    // ramp over the first quarter is what holds the root at the centre.
    auto s = MakeStrand(
        160, [&](float t) { return kCentreX + 7.5F * tri(5.5F * t) * std::min(1.0F, t * 4); },
        [&](float t) { return WidthProfile(t, 34, 3.0F); });
    SmoothStrand(layer, s, k, 0.1F, 0.7F);
    for (int i = 1; i < 11; ++i) {
      // Creases sit on the zigzag's corners, at t = i / 11; i = 1 picks point 14. The 11 is twice
      // the 5.5 above and 160 is the sample count, so they change together.
      const auto idx = static_cast<size_t>(160.0F * static_cast<float>(i) / 11.0F);
      const Vec2 c = s.c[idx];
      const float hw = s.w[idx] * 0.5F;
      layer.Fill(
          Path::Curve(c + Vec2{-hw, 1}, c + Vec2{-hw * 0.3F, -3}, c + Vec2{hw * 0.3F, -3}, c + Vec2{hw, 1}, 1.6F, 1.6F),
          WithAlpha(k.deep, 0.4F), 1, Blend::Atop);
    }
  }
  Canvas out(kLockW, kLockH);
  Finish(out, layer, k);
  return out;
}

void AddHair(AssetSet& set) {
  // The root is the pivot, so DrawClient can turn a lock or stretch its length without moving the
  // end that sits on the head.
  const Vec2 pivot{kLockW * 0.5F, kLockRootY};
  nlohmann::json tables = nlohmann::json::array();
  for (int c = 0; c < 3; ++c) tables.push_back(nlohmann::json::array());
  std::vector<std::string> table[3];
  for (auto& t : table) t.resize(24);
  for (int c = 0; c < 3; ++c) {
    for (int colour = 0; colour < 8; ++colour) {
      for (int p = 0; p < 3; ++p) {
        const std::string name =
            "lock_c" + std::to_string(c) + "_k" + std::to_string(colour) + "_p" + std::to_string(p);
        set.AddSprite("hair", name, DrawLock(Hex(kHairPalette[colour].rgb), c, p), pivot);
        // The name keeps the colour number while the slot uses its row: colour 7, position 2 goes
        // to 3 * 4 + 2 = 14. The rows cover 0 to 7 once each, so all 24 slots get a name.
        table[c][(3 * static_cast<size_t>(LockColourRow(colour))) + static_cast<size_t>(p)] = name;
      }
    }
  }
  nlohmann::json styles = nlohmann::json::object();
  const std::pair<HairStyle, const char*> kinds[] = {
      {HairStyle::Straight, "Straight"}, {HairStyle::Curl1, "Curl1"}, {HairStyle::Curl2, "Curl2"}};
  for (const auto& [style, key] : kinds) {
    nlohmann::json list = nlohmann::json::array();
    for (int colour = 0; colour < 8; ++colour) {
      std::string lower = key;
      for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const std::string name = "style_" + lower + "_k" + std::to_string(colour);
      set.AddSprite("hair", name, DrawStyle(Hex(kHairPalette[colour].rgb), style), pivot);
      // Unlike the lock tables, a style list is indexed by the colour number itself.
      list.push_back(name);
    }
    styles[key] = list;
  }
  nlohmann::json palette = nlohmann::json::array();
  for (int i = 0; i < 8; ++i) {
    const uint32_t rgb = kHairPalette[static_cast<size_t>(i)].rgb;
    // Holds the #, six digits and the closing zero, which is enough while rgb fits in 24 bits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", rgb);
    palette.push_back({{"number", i},
                       {"name", kHairPalette[static_cast<size_t>(i)].name},
                       {"rgb", {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}},
                       {"hex", hex}});
  }
  auto& m = set.Manifest();
  m["palette"] = palette;
  m["hairLocks"] = {
      {"colourRows", {0, 1, 2, 3, 5, 6, 7, 4}},
      {"tableOrder", "entry 3 * colourRows[colour] + position"},
      {"tables", {table[0], table[1], table[2]}},
      {"naturalLength", kLockLength},
      {"size", {kLockW, kLockH}},
      {"styles", styles},
  };
}

}  // namespace art
