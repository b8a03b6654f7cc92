/*
 * Paints the particle sprites and registers them under "particles". Each block in AddParticles
 * stands alone: it opens a canvas with its origin in the middle, layers shapes from back to front,
 * and moves the result into Add. The blocks share nothing but the asset set, so one can be changed
 * without touching its neighbours. Shapes have to stay far enough inside their canvas to leave
 * room for outline, blur or glow.
 */
#include "assets/Particles.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "assets/Style.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Takes the canvas by value and callers move theirs in, so a canvas must not be drawn on after
// this call.
void Add(AssetSet& set, const std::string& name, Canvas c) { set.AddCentredSprite("particles", name, std::move(c)); }

}  // namespace

void AddParticles(AssetSet& set) {
  {
    // Glossy soap bubble: clear middle, iridescent rim, two highlights.
    Canvas c = Centred(72, 72);
    // Opacity climbs from 0.12 in the middle to 0.9 at the rim, which lets the background show
    // through the bubble.
    c.Fill(Path::Circle({0, 0}, 32), Paint::Radial({0, 0}, 32,
                                                   {{0, WithAlpha(Hex(0xFFFFFF), 0.12F)},
                                                    {0.72F, WithAlpha(Hex(0xE6F4FF), 0.3F)},
                                                    {0.9F, WithAlpha(Hex(0xB8E0FF), 0.75F)},
                                                    {1, WithAlpha(Hex(0x9CCBF2), 0.9F)}}));
    // A pink to lilac sheen across the diagonal, fully clear halfway. Atop tints what is there
    // without adding coverage, so the middle stays transparent.
    c.Fill(Path::Circle({0, 0}, 32),
           Paint::Linear({-32, -32}, {32, 32},
                         {{0, WithAlpha(Hex(0xFFB8E0), 0.35F)},
                          {0.5F, WithAlpha(Hex(0xB8FFE8), 0.0F)},
                          {1, WithAlpha(Hex(0xC8B8FF), 0.35F)}}),
           1, Blend::Atop);
    c.Fill(Path::Ellipse({-11, 12}, 10, 6, 0.7F), WithAlpha(Hex(0xFFFFFF), 0.95F));
    c.Fill(Path::Circle({12, -14}, 3.5F), WithAlpha(Hex(0xFFFFFF), 0.8F));
    c.Fill(Path::Circle({0, 0}, 32).Outline(1.5F), WithAlpha(Hex(0x7FB6E6), 0.7F));
    Add(set, "fx_bubble", std::move(c));
  }
  {
    // Shampoo foam: a clump of small white suds, denser than a soap bubble, so a lather
    // reads on any hair colour.
    Canvas c = Centred(96, 84);
    // Centre and radius of one bubble of foam, in pixels from the middle of the canvas.
    struct Sud {
      Vec2 at;
      float r = 0;
    };
    // Array order is stacking order: later suds cover earlier ones. The clump reaches 44 pixels to
    // the right and 39 up on a canvas of 48 by 42 each way, so there is little room to grow.
    const Sud suds[] = {{{-22, -10}, 17}, {{2, -16}, 19}, {{25, -8}, 16}, {{-12, 12}, 18},
                        {{15, 14}, 17},   {{-32, 8}, 11}, {{34, 10}, 10}, {{2, 28}, 11}};
    // The joined silhouette casts one shadow for the whole clump; shadows cast sud by sud would
    // darken the neighbours.
    Canvas body = Centred(96, 84);
    for (const Sud& s : suds) body.Fill(Path::Circle(s.at, s.r), Hex(0xFFFFFF));
    c.DrawShadow(body, 0, -2, 3, WithAlpha(Hex(0x8AA6D6), 0.45F));
    for (const Sud& s : suds) {
      // The light centre sits up and to the left: for a radius of 17, 5.1 left and almost 6 up.
      // The lower right edge therefore turns bluish.
      c.Fill(Path::Circle(s.at, s.r), Paint::Radial({s.at.x - s.r * 0.3F, s.at.y + s.r * 0.35F}, s.r * 1.3F,
                                                    {{0, Hex(0xFFFFFF)}, {0.65F, Hex(0xF4F8FF)}, {1, Hex(0xCFDDF5)}}));
      c.Fill(Path::Circle(s.at, s.r).Outline(1.2F), WithAlpha(Hex(0xA9BEE3), 0.8F));
      c.Fill(Path::Ellipse({s.at.x - s.r * 0.35F, s.at.y + s.r * 0.4F}, s.r * 0.28F, s.r * 0.16F, 0.6F),
             WithAlpha(Hex(0xFFFFFF), 0.95F));
    }
    Add(set, "fx_foam", std::move(c));
  }
  {
    Canvas c = Centred(40, 56);
    Path drop;
    // A drop with its point at y = 24 and its round end at -24; the 4 pixels left above and below
    // take the outline.
    drop.MoveTo({0, 24})
        .CubicTo({6, 12}, {15, 2}, {15, -8})
        .CubicTo({15, -18}, {8, -24}, {0, -24})
        .CubicTo({-8, -24}, {-15, -18}, {-15, -8})
        .CubicTo({-15, 2}, {-6, 12}, {0, 24});
    Outlined(c, 2.5F, Hex(0x3E86C8), [&](Canvas& l) {
      l.Fill(drop, Paint::Linear({0, 24}, {0, -24}, {{0, Hex(0xD6F0FF)}, {1, Hex(0x6DBDF5)}}));
      l.Fill(Path::Ellipse({-6, -8}, 3.5F, 6, 0.3F), Hex(0xFFFFFF));
    });
    Add(set, "fx_water_drop", std::move(c));
    Canvas s = Centred(20, 80);
    // Grows from 2 to 8 pixels wide and from 0.1 to 0.9 opacity on the way down, like a falling
    // drop with a fading tail.
    s.Fill(
        Path::Stroke({{0, -34}, {0, 34}}, std::vector<float>{2, 8}),
        Paint::Linear({0, 34}, {0, -34}, {{0, WithAlpha(Hex(0xFFFFFF), 0.1F)}, {1, WithAlpha(Hex(0xBFE6FF), 0.9F)}}));
    Add(set, "fx_water_streak", std::move(s));
  }
  {
    Canvas c = Centred(110, 100);
    const Vec2 puffs[] = {{-20, -8}, {4, 8}, {24, -6}, {0, -16}, {-30, 10}};
    // Radii matching `puffs` by index; a new puff needs an entry in both arrays and a higher loop
    // limit.
    const float r[] = {24, 28, 22, 22, 16};
    for (int i = 0; i < 5; ++i) c.Fill(Path::Circle(puffs[i], r[i]), WithAlpha(Hex(0xFFFFFF), 0.9F));
    // Blurred once after the last puff, so their edges melt into one cloud. At least 9 pixels are
    // free on each side for the blur to spread into.
    c.BoxBlur(5);
    Add(set, "fx_steam", std::move(c));
  }
  {
    Canvas c = Centred(110, 90);
    for (int k = 0; k < 3; ++k) {
      std::vector<Vec2> pts;
      std::vector<float> ws;
      // Three lines at y = -24, -2 and 20, growing fainter from 0.85 to 0.55 opacity.
      const float y0 = -24.0F + static_cast<float>(k) * 22.0F;
      for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40;
        const float x = -46 + 92 * t;
        float y = y0 + 6 * std::sin(t * 2 * kPi);
        Vec2 p{x, y};
        if (t > 0.7F) {  // curl at the end
          const float a = (t - 0.7F) / 0.3F * 1.6F * kPi;
          // The shift is scaled by the distance past 0.7, so it starts at zero and the curl joins
          // the wave without a jump. At t = 1 it is about 8.6 right and 6.2 up.
          p = Vec2{x - 10 * std::sin(a) * (t - 0.7F) * 3, y + 10 * (1 - std::cos(a)) * (t - 0.7F) * 3};
        }
        pts.push_back(p);
        // One pixel wide at both ends and 6 in the middle.
        ws.push_back(1 + 5 * std::sin(t * kPi));
      }
      c.Fill(Path::Stroke(pts, ws), WithAlpha(Hex(0xFFFFFF), 0.85F - 0.15F * static_cast<float>(k)));
    }
    Add(set, "fx_air_swirl", std::move(c));
  }
  {
    // Cut hair: a snipped tuft, a short bundle of strands tapered at both ends and bent a
    // little. It is drawn in white and light greys, so the lock's colour tints it into
    // the hair's own shades (a dark outline would turn into a scribble).
    Canvas c = Centred(64, 40);
    Outlined(c, 1.2F, Hex(0xB4B4B4), [&](Canvas& l) {
      Path tuft;
      tuft.MoveTo({-27, -9}).CubicTo({-14, 4}, {6, 12}, {27, 4}).CubicTo({8, 3}, {-10, -3}, {-27, -9}).Close();
      l.Fill(tuft, Hex(0xFFFFFF));
      for (int k = 0; k < 3; ++k) {
        // Offsets of -2.5, 0 and 2.5 spread the three strands; halving d at the last point draws
        // them together towards the right end.
        const float d = static_cast<float>(k) * 2.5F - 2.5F;
        l.Fill(Path::Curve({-20, -5 + d}, {-8, 3 + d}, {8, 7 + d}, {22, 4 + d * 0.5F}, 1.2F, 0.6F), Hex(0xC9C9C9), 1,
               Blend::Atop);
      }
      l.Fill(Path::Curve({-18, -2}, {-6, 6}, {8, 8}, {20, 6}, 1.0F, 0.4F), WithAlpha(Hex(0xFFFFFF), 0.9F), 1,
             Blend::Atop);
    });
    Add(set, "fx_hair_bits", std::move(c));
  }
  {
    Canvas c = Centred(110, 110);
    c.Fill(Path::Circle({0, 0}, 44), Paint::Radial({0, 0}, 44,
                                                   {{0, WithAlpha(Hex(0xFFFFFF), 0.85F)},
                                                    {0.6F, WithAlpha(Hex(0xFFFFFF), 0.4F)},
                                                    {1, WithAlpha(Hex(0xFFFFFF), 0)}}));
    for (int i = 0; i < 14; ++i) {
      // A turn of 2.4 radians is close to the golden angle, so the dots do not line up in spokes.
      // 13 and 30 share no factor, which gives the 14 dots different radii between 10 and 37,
      // inside the glow's 44. The pattern is the same on each run.
      const float a = static_cast<float>(i) * 2.4F, rr = 10 + static_cast<float>((i * 13) % 30);
      c.Fill(Path::Circle({rr * std::cos(a), rr * std::sin(a)}, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.9F));
    }
    Add(set, "fx_spray_mist", std::move(c));
  }
  {
    Canvas c = Centred(72, 72);
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
      // Starting at a quarter turn points the first long tip straight up. Radii alternate between
      // 32 and 8, so eight points make a star with four tips.
      const float a = kPi / 2 + static_cast<float>(i) * kPi / 4;
      const float rr = i % 2 == 0 ? 32.0F : 8.0F;
      pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    Canvas glow = Centred(72, 72);
    glow.Fill(Path::Polygon(pts), Hex(0xFFFFFF));
    // With no offset, the blurred shadow becomes an even halo; the star is painted over it next.
    c.DrawShadow(glow, 0, 0, 6, WithAlpha(Hex(0xFFF0A8), 0.9F));
    c.Fill(Path::Polygon(pts), Paint::Radial({0, 0}, 30, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFE27A)}}));
    Add(set, "fx_sparkle", std::move(c));
  }
  // Celebration confetti: paper bits in six colours and shapes, white-edged so they
  // read on any backdrop; a heart and a star to mix in.
  const uint32_t confetti[6] = {0xF2789F, 0xFFC94D, 0x7DD8B6, 0x6DB6E8, 0xA58BE8, 0xFF9F6B};
  for (int i = 0; i < 6; ++i) {
    Canvas c = Centred(40, 40);
    const Color col = Hex(confetti[i]);
    Outlined(c, 1.5F, Hex(0xFFFFFF), [&](Canvas& l) {
      // Turns each piece 0.4 radians further than the last, so the two pieces sharing a shape,
      // such as 0 and 3, differ in angle as well as colour.
      l.Rotate(0.4F * static_cast<float>(i));
      // Strips are 0 and 3, discs 1 and 4, zigzags 2 and 5.
      switch (i % 3) {
        case 0:
          l.Fill(Path::RoundRect(-7, -13, 7, 13, 2), col);
          break;
        case 1:
          l.Fill(Path::Circle({0, 0}, 10), col);
          break;
        default:
          l.Fill(Path::Stroke({{-12, -6}, {-6, 6}, {0, -6}, {6, 6}, {12, -6}}, 5), col);
          break;
      }
      // Atop keeps the gloss on the paper, which matters for the zigzag with its gaps.
      l.Fill(Path::RoundRect(-4, 2, 4, 5, 1.5F), WithAlpha(Hex(0xFFFFFF), 0.5F), 1, Blend::Atop);
    });
    Add(set, "fx_confetti_" + std::to_string(i), std::move(c));
  }
  {
    Canvas c = Centred(56, 52);
    Path h;
    // Runs from the lower tip up the left lobe to the notch at y = 9, then down the mirrored right
    // lobe.
    h.MoveTo({0, -20}).CubicTo({-32, 2}, {-14, 24}, {0, 9}).CubicTo({14, 24}, {32, 2}, {0, -20});
    Outlined(c, 2, Hex(0xC94F7C), [&](Canvas& l) {
      l.Fill(h, Paint::Linear({0, 18}, {0, -20}, {{0, Hex(0xFF9CC0)}, {1, Hex(0xE84A86)}}));
      l.Fill(Path::Ellipse({-9, 6}, 5, 3, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.8F));
    });
    Add(set, "fx_heart", std::move(c));
  }
  {
    Canvas c = Centred(60, 60);
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
      const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
      // Ten points 36 degrees apart, alternating between radius 24 and 11, make five tips with the
      // first one pointing up.
      const float rr = i % 2 == 0 ? 24.0F : 11.0F;
      pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    Outlined(c, 2, Hex(0xD48A17), [&](Canvas& l) {
      l.Fill(Path::Polygon(pts), Paint::Linear({0, 24}, {0, -24}, {{0, Hex(0xFFE680)}, {1, Hex(0xFFAE2E)}}));
    });
    Add(set, "fx_star", std::move(c));
  }
}

}  // namespace art
