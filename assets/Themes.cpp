/*
 * Paints four backdrops on 1200 x 540 canvases, cuts a selector icon out of each, and hands both
 * to the asset set. y grows upwards, and the painters work from back to front, so the order of
 * their calls decides what covers what. Scattered details get their places from small generators
 * with constant seeds or from remainders of the loop count. AddThemes picks a painter by index,
 * draws the icon while it still owns the backdrop, and lists sprites, icons and names in the
 * manifest in the same order.
 */
#include "assets/Themes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/Style.h"
#include "assets/Ui.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kW = 1200, kH = 540;  // half of 2400 x 1080
constexpr float kMid = kW * 0.5F;

// Stop 0 is the colour at the top edge and stop 1 the colour at y0. Nothing is painted below y0,
// so a caller that raises it must cover that strip itself, as Garden does with its hills and Beach
// with its sea and sand.
void Sky(Canvas& c, std::vector<Stop> stops, float y0 = 0) {
  c.Fill(Path::RoundRect(0, y0, kW, kH, 0), Paint::Linear({0, kH}, {0, y0}, std::move(stops)));
}

void Cloud(Canvas& c, Vec2 at, float s, float alpha) {
  Path p = Path::Ellipse(at, 60 * s, 18 * s);
  p.Add(Path::Circle(at + Vec2{-26 * s, 10 * s}, 24 * s));
  p.Add(Path::Circle(at + Vec2{8 * s, 18 * s}, 30 * s));
  p.Add(Path::Circle(at + Vec2{36 * s, 6 * s}, 20 * s));
  c.Fill(p, WithAlpha(Hex(0xFFFFFF), alpha));
}

void Bokeh(Canvas& c, int count, uint32_t seed, Color col, float maxR, float y0, float y1) {
  uint32_t s = seed;
  auto next = [&] {
    // Unsigned overflow wraps, which the generator relies on. The shift keeps the upper 24 bits
    // and the division by 2^24 maps them to 0 up to but not including 1, which a float holds
    // exactly.
    s = s * 1664525U + 1013904223U;
    return static_cast<float>(s >> 8) / 16777216.0F;
  };
  for (int i = 0; i < count; ++i) {
    // A braced list is evaluated left to right, so x takes the first number, y the second and the
    // radius the third. One more draw in this loop would move all later discs.
    const Vec2 p{next() * kW, y0 + next() * (y1 - y0)};
    const float r = maxR * (0.4F + 0.6F * next());
    c.Fill(Path::Circle(p, r),
           Paint::Radial(p, r, {{0, WithAlpha(col, 0.35F)}, {0.8F, WithAlpha(col, 0.22F)}, {1, WithAlpha(col, 0)}}));
  }
}

// Two mirrored curves meet at the tip, s below c, and in the notch, 0.45 s above it. The outline
// comes out about 1.8 s wide and 1.7 s tall, so s is nearer to a half width than to a full size.
Path Heart(Vec2 c, float s) {
  Path h;
  h.MoveTo({c.x, c.y - s})
      .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
      .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
  return h;
}

void Sparkle(Canvas& c, Vec2 p, float r, Color col) {
  c.Fill(Path::Polygon({p + Vec2{0, r}, p + Vec2{r * 0.22F, r * 0.22F}, p + Vec2{r, 0}, p + Vec2{r * 0.22F, -r * 0.22F},
                        p + Vec2{0, -r}, p + Vec2{-r * 0.22F, -r * 0.22F}, p + Vec2{-r, 0},
                        p + Vec2{-r * 0.22F, r * 0.22F}}),
         col);
}

void Garden(Canvas& c) {
  Sky(c, {{0, Hex(0x7CC6F0)}, {0.65F, Hex(0xCDEBFB)}, {1, Hex(0xF4FBFF)}}, 150);
  c.Fill(Path::Circle({170, 470}, 120),
         Paint::Radial({170, 470}, 120, {{0, WithAlpha(Hex(0xFFF6C8), 0.95F)}, {1, WithAlpha(Hex(0xFFF6C8), 0)}}));
  c.Fill(Path::Circle({170, 470}, 34), Hex(0xFFF1A8));
  Cloud(c, {320, 420}, 1.2F, 0.9F);
  Cloud(c, {900, 450}, 1.5F, 0.85F);
  Cloud(c, {1080, 360}, 0.9F, 0.8F);
  // Rolling hills, far then near.
  Path far;
  far.MoveTo({0, 150})
      .CubicTo({200, 300}, {400, 260}, {600, 240})
      .CubicTo({800, 220}, {1000, 290}, {kW, 250})
      .LineTo({kW, 0})
      .LineTo({0, 0});
  c.Fill(far, Paint::Linear({0, 300}, {0, 150}, {{0, Hex(0xB5E3A8)}, {1, Hex(0x9AD69A)}}));
  Path near;
  near.MoveTo({0, 200})
      .CubicTo({300, 230}, {500, 170}, {700, 180})
      .CubicTo({900, 190}, {1050, 230}, {kW, 200})
      .LineTo({kW, 0})
      .LineTo({0, 0});
  c.Fill(near, Paint::Linear({0, 230}, {0, 0}, {{0, Hex(0x8FD08C)}, {1, Hex(0x6CBF7A)}}));
  // A white picket fence across the garden.
  Outlined(c, 2, Hex(0xB9A6B4), [&](Canvas& l) {
    for (int i = 0; i * 34 < kW + 34; ++i) {
      const float x = static_cast<float>(i) * 34.0F;
      l.Fill(Path::Polygon({{x, 120}, {x + 22, 120}, {x + 22, 196}, {x + 11, 208}, {x, 196}}), Hex(0xFFFFFF));
    }
    l.Fill(Path::RoundRect(0, 140, kW, 150, 2), Hex(0xF4EEF2));
    l.Fill(Path::RoundRect(0, 176, kW, 186, 2), Hex(0xF4EEF2));
  });
  // Flower beds in front.
  const uint32_t cols[] = {0xF78CB8, 0xFFD45E, 0xFFFFFF, 0xB7A6F2, 0xFF9F8A};
  c.Fill(Path::RoundRect(0, 0, kW, 130, 0), Paint::Linear({0, 130}, {0, 0}, {{0, Hex(0x7FCB82)}, {1, Hex(0x5FB56E)}}));
  for (int i = 0; i < 70; ++i) {
    // Remainders scatter the flowers without a generator: i = 13 gives x = 1261 mod 1200 = 61 and
    // y = 20 + 481 mod 100 = 101. y stays at or below 119 and the petals reach 11 further, so no
    // flower rises above the bed's edge at 130.
    const float x = std::fmod(static_cast<float>(i) * 97.0F, static_cast<float>(kW));
    const float y = 20.0F + std::fmod(static_cast<float>(i) * 37.0F, 100.0F);
    const Color col = Hex(cols[i % 5]);
    for (int k = 0; k < 5; ++k) {
      const float a = static_cast<float>(k) * 2 * kPi / 5 + static_cast<float>(i);
      c.Fill(Path::Circle({x + 6 * std::cos(a), y + 6 * std::sin(a)}, 5), col);
    }
    c.Fill(Path::Circle({x, y}, 3.5F), Hex(0xFFB938));
  }
  Bokeh(c, 14, 7, Hex(0xFFFFFF), 26, 260, 520);
}

void Palm(Canvas& c, float x, float lean, Color col) {
  c.Fill(Path::Curve({x, 60}, {x + lean * 0.3F, 180}, {x + lean * 0.7F, 280}, {x + lean, 350}, 22, 12), col);
  const Vec2 top{x + lean, 350};
  for (int i = 0; i < 7; ++i) {
    const float a = kPi * (0.1F + 0.8F * static_cast<float>(i) / 6.0F);
    // The cosine term pulls the outer tips down: the first leaf ends about 46 below the crown, the
    // middle one 100 above it.
    const Vec2 end = top + Vec2{150 * std::cos(a), 40 + 60 * std::sin(a) - 110 * std::abs(std::cos(a))};
    const Vec2 mid = Lerp(top, end, 0.5F) + Vec2{0, 40};
    Path leaf;
    leaf.MoveTo(top).QuadTo(mid + Vec2{0, 18}, end).QuadTo(mid - Vec2{0, 6}, top);
    c.Fill(leaf, col);
  }
}

void Beach(Canvas& c) {
  Sky(c, {{0, Hex(0xB68FE0)}, {0.35F, Hex(0xFF9EC4)}, {0.75F, Hex(0xFFC98A)}, {1, Hex(0xFFE9A8)}}, 220);
  c.Fill(Path::Circle({860, 230}, 160),
         Paint::Radial({860, 230}, 160, {{0, WithAlpha(Hex(0xFFF3B0), 0.9F)}, {1, WithAlpha(Hex(0xFFF3B0), 0)}}));
  c.Fill(Path::Circle({860, 230}, 70), Paint::Linear({0, 300}, {0, 160}, {{0, Hex(0xFFE27A)}, {1, Hex(0xFF9F6B)}}));
  Cloud(c, {260, 430}, 1.3F, 0.55F);
  Cloud(c, {700, 470}, 1.0F, 0.5F);
  // Sea with the sun's shimmer, then sand.
  c.Fill(Path::RoundRect(0, 130, kW, 230, 0),
         Paint::Linear({0, 230}, {0, 130}, {{0, Hex(0x6FC3E0)}, {1, Hex(0x3E9FD0)}}));
  for (int i = 0; i < 9; ++i) {
    const float y = 222.0F - static_cast<float>(i) * 10.0F;
    const float w = 70.0F - static_cast<float>(i) * 5.0F;
    c.Fill(Path::RoundRect(860 - w, y - 2, 860 + w, y + 2, 2), WithAlpha(Hex(0xFFF3B0), 0.7F));
  }
  for (int i = 0; i < 14; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 173.0F, static_cast<float>(kW));
    const float y = 150.0F + std::fmod(static_cast<float>(i) * 29.0F, 70.0F);
    c.Fill(Path::RoundRect(x, y, x + 40, y + 3, 1.5F), WithAlpha(Hex(0xFFFFFF), 0.5F));
  }
  Path sand;
  // The control heights lie between 130 and 160, so the sand's edge stays above the sea's lower
  // limit of 130 and no gap opens between them.
  sand.MoveTo({0, 150}).CubicTo({300, 130}, {800, 160}, {kW, 140}).LineTo({kW, 0}).LineTo({0, 0});
  c.Fill(sand, Paint::Linear({0, 150}, {0, 0}, {{0, Hex(0xFBE6B8)}, {1, Hex(0xF2CC8A)}}));
  // Same four control points as the sand's edge; change both together or the foam line leaves the
  // shore.
  c.Fill(Path::Stroke(SampleBezier({0, 150}, {300, 130}, {800, 160}, {kW, 140}, 40), 5),
         WithAlpha(Hex(0xFFFFFF), 0.8F));
  Palm(c, 110, 60, Hex(0x6B3F6E));
  Palm(c, 1110, -70, Hex(0x6B3F6E));
  for (int i = 0; i < 3; ++i) {
    const Vec2 g{380.0F + 90.0F * static_cast<float>(i), 400.0F + 30.0F * static_cast<float>(i % 2)};
    c.Fill(Path::Stroke({g + Vec2{-12, 4}, g, g + Vec2{12, 4}}, 2.5F), Hex(0x8A5A8E));
  }
  // Shells on the sand.
  for (const Vec2 p : {Vec2{200, 50}, Vec2{1000, 70}, Vec2{420, 24}}) {
    c.Fill(Path::Ellipse(p, 14, 10),
           Paint::Linear(p + Vec2{0, 10}, p - Vec2{0, 10}, {{0, Hex(0xFFE1EC)}, {1, Hex(0xF7A8C4)}}));
  }
}

void Night(Canvas& c) {
  Sky(c, {{0, Hex(0x2B2766)}, {0.55F, Hex(0x5B4A9E)}, {1, Hex(0xC48AD0)}});
  uint32_t s = 11;
  auto next = [&] {
    s = s * 1664525U + 1013904223U;
    return static_cast<float>(s >> 8) / 16777216.0F;
  };
  for (int i = 0; i < 90; ++i) {
    const Vec2 p{next() * kW, 200 + next() * 340};
    const float r = 0.8F + 1.8F * next();
    c.Fill(Path::Circle(p, r), WithAlpha(Hex(0xFFFFFF), 0.5F + 0.5F * next()));
  }
  for (const Vec2 p : {Vec2{240, 460}, Vec2{980, 420}, Vec2{520, 500}}) Sparkle(c, p, 12, Hex(0xFFF3C9));
  c.Fill(Path::Circle({1010, 470}, 80),
         Paint::Radial({1010, 470}, 80, {{0, WithAlpha(Hex(0xFFF3C9), 0.5F)}, {1, WithAlpha(Hex(0xFFF3C9), 0)}}));
  {
    // A crescent moon: the disc with an offset disc cut out of its own layer.
    Canvas moon(kW, kH);
    moon.Fill(Path::Circle({1010, 470}, 36), Hex(0xFFF1C2));
    // Erase on the backdrop itself would punch through the sky, hence the separate layer. The
    // second disc sits 20 off centre towards the upper right, which leaves a crescent 24 thick at
    // the lower left.
    moon.Fill(Path::Circle({1026, 482}, 32), Color{0, 0, 0, 1}, 1, Blend::Erase);
    c.DrawLayer(moon);
  }
  // The city: two rows of buildings with lit windows.
  for (int row = 0; row < 2; ++row) {
    // Row 0 is the far one, taller and paler, and has to come first so the darker near row covers
    // its feet.
    const Color wall = row == 0 ? Hex(0x4A3F8A) : Hex(0x2F2866);
    float x = row == 0 ? -20.0F : 10.0F;
    int i = row * 5;
    while (x < kW) {
      // Widths run from 60 to 109 and the added height from 0 to 89: i = 1 in the far row gives 97
      // x 243.
      const float w = 60.0F + static_cast<float>((i * 37) % 50);
      const float h = (row == 0 ? 190.0F : 130.0F) + static_cast<float>((i * 53) % 90);
      c.Fill(Path::RoundRect(x, 0, x + w, h, 4), wall);
      // The windows are counted, and each place computed from its count (not stepped in a
      // float), so every row and column lands where it did on the last build.
      for (int r = 0; h - 22 - 24.0F * static_cast<float>(r) > 30; ++r) {
        const float wy = h - 22 - 24.0F * static_cast<float>(r);
        for (int k = 0; x + 10 + 18.0F * static_cast<float>(k) < x + w - 14; ++k) {
          const float wx = x + 10 + 18.0F * static_cast<float>(k);
          if ((static_cast<int>(wx * 7 + wy * 3) + i) % 3 != 0)
            c.Fill(Path::RoundRect(wx, wy, wx + 8, wy + 12, 2), WithAlpha(Hex(0xFFE08A), row == 0 ? 0.55F : 0.9F));
        }
      }
      x += w + (row == 0 ? 18.0F : 8.0F);
      ++i;
    }
  }
  Bokeh(c, 22, 3, Hex(0xFFB8E0), 30, 40, 300);
  Bokeh(c, 12, 5, Hex(0xFFE08A), 22, 60, 260);
}

void Hearts(Canvas& c) {
  c.Fill(Path::RoundRect(0, 0, kW, kH, 0),
         Paint::Radial({kMid, 330}, 700, {{0, Hex(0xFFE3EE)}, {0.6F, Hex(0xFBB8D0)}, {1, Hex(0xE889B0)}}, 0.6F));
  // Soft spotlights from above.
  for (float x : {300.0F, 900.0F}) {
    // The foot of a beam is drawn 0.3 as far from the middle as its lamp: x = 300 lands at 510 and
    // spreads from 350 to 670. The floor painted later hides the lowest part.
    c.Fill(
        Path::Polygon(
            {{x - 30, kH}, {x + 30, kH}, {kMid + (x - kMid) * 0.3F + 160, 60}, {kMid + (x - kMid) * 0.3F - 160, 60}}),
        Paint::Linear({0, kH}, {0, 60}, {{0, WithAlpha(Hex(0xFFFFFF), 0.35F)}, {1, WithAlpha(Hex(0xFFFFFF), 0)}}));
  }
  uint32_t s = 23;
  auto next = [&] {
    s = s * 1664525U + 1013904223U;
    return static_cast<float>(s >> 8) / 16777216.0F;
  };
  for (int i = 0; i < 26; ++i) {
    const Vec2 p{next() * kW, 40 + next() * 480};
    const float r = 10 + 26 * next();
    const Color col = i % 3 == 0 ? Hex(0xFFFFFF) : i % 3 == 1 ? Hex(0xF2789F) : Hex(0xFF9CC0);
    c.Fill(Heart(p, r), WithAlpha(col, 0.35F + 0.3F * next()));
  }
  for (int i = 0; i < 16; ++i)
    Sparkle(c, {next() * kW, 60 + next() * 460}, 6 + 8 * next(), WithAlpha(Hex(0xFFFFFF), 0.9F));
  // A glossy floor.
  c.Fill(Path::RoundRect(0, 0, kW, 110, 0), Paint::Linear({0, 110}, {0, 0}, {{0, Hex(0xF6A3C2)}, {1, Hex(0xE07AA4)}}));
  c.Fill(Path::RoundRect(0, 106, kW, 112, 0), WithAlpha(Hex(0xFFFFFF), 0.6F));
}

}  // namespace

// Renders the backdrops, their icons and the category icon, then writes the manifest entry. A
// further theme needs a higher kThemes, a name and a case: a missing name would be a null pointer,
// and an index above 2 without a case gets Hearts.
void AddThemes(AssetSet& set) {
  const char* names[kThemes] = {"garden", "beach", "night", "hearts"};
  nlohmann::json sprites = nlohmann::json::array(), icons = nlohmann::json::array(), keys = nlohmann::json::array();
  for (int i = 0; i < kThemes; ++i) {
    Canvas c(kW, kH);
    switch (i) {
      case 0:
        Garden(c);
        break;
      case 1:
        Beach(c);
        break;
      case 2:
        Night(c);
        break;
      default:
        Hearts(c);
        break;
    }
    const std::string name = std::string("theme_") + names[i];
    // The icon: the middle of the backdrop, clipped to a rounded square and framed.
    Canvas icon = Centred(120, 120);
    {
      Canvas pic = Centred(120, 120);
      // Fits the backdrop's height to the frame: 104 / 540 makes the picture about 231 wide, and
      // the rounded square cuts off what sticks out.
      const float s = 104.0F / kH;
      // Read from the right: the backdrop's middle moves to the origin, is scaled, then lands on
      // the centre of pic.
      pic.DrawImage(c, pic.Ctm() * Affine::Scale(s, s) * Affine::Translate(-kMid, -kH * 0.5F));
      Canvas framed = Centred(120, 120);
      framed.Fill(Path::RoundRect(-52, -52, 52, 52, 18), Hex(0xFFFFFF));
      framed.DrawLayer(pic, 1, Blend::Atop);
      icon.DrawSilhouette(framed, 4, kRoseDeep);
      icon.DrawLayer(framed);
    }
    // The canvas is given away here, so the icon has to be finished before.
    set.AddSprite("dressup/themes", name, std::move(c), {kMid, kH * 0.5F});
    set.AddCentredSprite("ui/dressup", "icon_" + name, std::move(icon));
    // The three lists grow in step; one index means the same theme in all of them.
    sprites.push_back(name);
    icons.push_back("icon_" + name);
    keys.push_back(names[i]);
  }
  {
    // The category: a little framed landscape.
    Canvas c = Centred(120, 120);
    Outlined(c, 3, Shade(kGold, -0.5F), [&](Canvas& l) {
      l.Fill(Path::RoundRect(-48, -38, 48, 38, 8), kGold);
      l.Fill(Path::RoundRect(-38, -28, 38, 28, 4),
             Paint::Linear({0, 28}, {0, -28}, {{0, Hex(0x8FD3F5)}, {1, Hex(0xE8F6FF)}}));
      l.Fill(Path::Polygon({{-38, -28}, {-12, 8}, {4, -8}, {18, 6}, {38, -16}, {38, -28}}), Hex(0x7FC98F));
      l.Fill(Path::Circle({20, 16}, 7), Hex(0xFFE27A));
    });
    set.AddCentredSprite("ui/dressup", "icon_cat_theme", std::move(c));
  }
  set.Manifest()["dressUp"]["themes"] = {{"sprites", sprites},           {"icons", icons},   {"names", keys},
                                         {"category", "icon_cat_theme"}, {"count", kThemes}, {"scale", 2}};
}

}  // namespace art
