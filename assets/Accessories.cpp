/*
 * Draws the earrings, necklaces, hats and glasses one time each around a reference head, stores
 * them as sprites, and writes into the manifest where each client wears them. A drawing function
 * gets a canvas whose origin is already the piece's pivot and picks its shape by kind number.
 * AddAccessories runs the same steps for the four groups: draw, add the sprite, then draw the
 * selector icon from the stored image, so a sprite must be in the set before its icon. The
 * category icons reuse the filled name lists, and the last loop works out a position and scale per
 * client.
 */
#include "assets/Accessories.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "assets/Style.h"
#include "assets/Ui.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kGoldMetal = Hex(0xF2C46B);
const Color kSilver = Hex(0xD9DDE8);

// Where every accessory is drawn for: the first clients' head (cap radii 116 x 122,
// eyes 45 from the middle). Each client's placement scales from these.
constexpr float kRefCapRx = 116;
// The lenses are centred 45 pixels either side of the bridge, so a client's eye distance divided
// by this gives her glasses scale: 44 / 45 becomes 0.978.
constexpr float kRefEyeX = 45;

// Moves the origin to the pivot, so the drawing code counts from the point where the piece is
// attached. The same pivot has to be handed to AddSprite, or the piece would sit off its place.
Canvas At(int w, int h, Vec2 pivot) {
  Canvas c(w, h);
  c.Translate(pivot.x, pivot.y);
  return c;
}

// Starts at the lower point, s below c, climbs the left lobe to the notch 0.45 s above c, and
// returns down the mirrored right lobe. The lobes reach about 0.9 s to each side, so s = 14 gives
// a heart some 25 pixels wide.
Path Heart(Vec2 c, float s) {
  Path h;
  h.MoveTo({c.x, c.y - s})
      .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
      .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
  return h;
}

// Ten corners 36 degrees apart, starting straight up: even ones lie at r, odd ones at r * inner.
// With r = 15 and inner = 0.45 the radii alternate between 15 and 6.75. A positive turn, in
// radians, leans the star anticlockwise.
Path StarPath(Vec2 c, float r, float inner, float turn = 0) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + turn + static_cast<float>(i) * kPi / 5;
    const float rr = i % 2 == 0 ? r : r * inner;
    pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  return Path::Polygon(pts);
}

// The bright band sits 40 percent of the way from a to b, with darker metal at both ends. Callers
// pass the upper left corner as a and the lower right as b, so the pieces look lit from the same
// side.
Paint Metal(Color base, Vec2 a, Vec2 b) {
  return Paint::Linear(a, b, {{0, Shade(base, -0.2F)}, {0.4F, Shade(base, 0.5F)}, {1, Shade(base, -0.15F)}});
}

// A diamond 2r tall and 1.6r wide, so r = 10 gives 16 by 20. The gradient and the white dot both
// put the light at the upper left.
void Gem(Canvas& l, Vec2 c, float r, Color col) {
  l.Fill(Path::Polygon({c + Vec2{0, r}, c + Vec2{r * 0.8F, 0}, c + Vec2{0, -r}, c + Vec2{-r * 0.8F, 0}}),
         Paint::Linear(c + Vec2{-r, r}, c + Vec2{r, -r}, {{0, Shade(col, 0.5F)}, {1, Shade(col, -0.2F)}}));
  l.Fill(Path::Circle(c + Vec2{-r * 0.25F, r * 0.3F}, r * 0.2F), WithAlpha(Hex(0xFFFFFF), 0.9F));
}

// The gradient's centre is shifted up and left by 0.35 r, which makes the disc look round. For r =
// 10 its radius is 14, while the far lower right edge is about 15 away, so just that rim gets the
// darkest tone.
void Pearl(Canvas& l, Vec2 c, float r) {
  l.Fill(Path::Circle(c, r), Paint::Radial(c + Vec2{-r * 0.35F, r * 0.35F}, r * 1.4F,
                                           {{0, Hex(0xFFFFFF)}, {0.5F, Hex(0xF6EEF2)}, {1, Hex(0xD9C6D6)}}));
  l.Fill(Path::Circle(c + Vec2{-r * 0.35F, r * 0.35F}, r * 0.28F), WithAlpha(Hex(0xFFFFFF), 0.9F));
}

// ---- earrings: pivot at the piercing, hanging down; drawn for the right ear ----

void DrawEarring(Canvas& c, int kind) {
  Outlined(c, 2.5F, Hex(0x7A4A3A), [&](Canvas& l) {
    // The stud is common to the five kinds. It spans y 1.5 to -7.5, and the wires start at y -6
    // while the hoop's top is at -5, so each piece joins it without a gap.
    l.Fill(Path::Circle({0, -3}, 4.5F), Metal(kGoldMetal, {-4, 0}, {4, -6}));
    switch (kind) {
      case 0:  // gold hoop
        l.Fill(Path::Circle({0, -24}, 19).Outline(5), Metal(kGoldMetal, {-19, -5}, {19, -43}));
        break;
      case 1:  // pearl drop
        l.Fill(Path::Stroke({{0, -6}, {0, -18}}, 2), kGoldMetal);
        Pearl(l, {0, -28}, 10);
        break;
      case 2:  // star dangle
        l.Fill(Path::Stroke({{0, -6}, {0, -22}}, 2), kGoldMetal);
        // The star's top point comes to about y -21 and overlaps the end of the wire at -22. The
        // rim below repeats the same centre, size and turn, so a change here has to be made there
        // too.
        l.Fill(StarPath({0, -36}, 15, 0.45F, 0.1F), Metal(kGoldMetal, {-15, -21}, {15, -51}));
        l.Fill(StarPath({0, -36}, 15, 0.45F, 0.1F).Outline(2), Metal(kGoldMetal, {-15, -21}, {15, -51}));
        break;
      case 3:  // heart dangle
        l.Fill(Path::Stroke({{0, -6}, {0, -20}}, 2), kGoldMetal);
        l.Fill(Heart({0, -36}, 13), Paint::Linear({-13, -23}, {13, -49}, {{0, Hex(0xFF9CC0)}, {1, Hex(0xE84A86)}}));
        l.Fill(Path::Ellipse({-5, -29}, 3.5F, 2.2F, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.85F));
        break;
      // Kind 4 ends up here, the last one while kEarrings is 5. Raising the count without a new
      // case would draw these crystals again under another name.
      default:  // long crystal drops
        // The wire goes in first and the gems cover it, so it shows just between them. The lowest
        // gem ends at y -71, within the 100 pixels the canvas has below the pivot.
        l.Fill(Path::Stroke({{0, -6}, {0, -64}}, 1.8F), kSilver);
        Gem(l, {0, -20}, 7, Hex(0x7CC8F5));
        Gem(l, {0, -38}, 8, Hex(0xB38CF0));
        Gem(l, {0, -60}, 11, Hex(0x7CC8F5));
        break;
    }
  });
}

// ---- necklaces: pivot between the chain's ends at the sides of the neck ----

// The chain's curve round the neck, from the viewer's left end to the right.
Vec2 ChainAt(float t) { return Bezier({-38, 0}, {-30, -34}, {30, -34}, {38, 0}, t); }

// The pearls, the gold chain and the beads are placed by stepping t evenly along ChainAt. At t =
// 0.5 the curve is at its lowest, (0, -25.5), and the pendants hang from there; the choker has a
// higher curve of its own.
void DrawNecklace(Canvas& c, int kind) {
  Outlined(c, 2.5F, Hex(0x7A4A5A), [&](Canvas& l) {
    switch (kind) {
      case 0:  // pearls
        // Counting up to and including 16 gives 17 pearls, so one sits on each end of the chain.
        for (int i = 0; i <= 16; ++i) Pearl(l, ChainAt(static_cast<float>(i) / 16), 5.5F);
        Pearl(l, ChainAt(0.5F) + Vec2{0, -10}, 8);
        break;
      case 1: {  // gold chain with a heart locket
        std::vector<Vec2> pts;
        for (int i = 0; i <= 24; ++i) pts.push_back(ChainAt(static_cast<float>(i) / 24));
        l.Fill(Path::Stroke(pts, 2.6F), Shade(kGoldMetal, -0.1F));
        // The locket's centre is 18 below the chain's lowest point, at y -43.5, and its tip
        // reaches -57.5. The canvas has 66 pixels below the pivot, so a larger locket soon needs a
        // taller canvas.
        l.Fill(Heart(ChainAt(0.5F) + Vec2{0, -18}, 14), Metal(kGoldMetal, {-14, -12}, {14, -40}));
        l.Fill(Path::Circle(ChainAt(0.5F) + Vec2{-4, -14}, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.9F));
        break;
      }
      case 2: {  // velvet choker with a gem, high on the neck
        std::vector<Vec2> band;
        for (int i = 0; i <= 16; ++i) {
          const float t = static_cast<float>(i) / 16;
          // The ends lie 12 above the pivot and the middle comes to y 3, so the band runs well
          // above the chains. The gem further down evaluates the same four points at t = 0.5; keep
          // the two in step.
          band.push_back(Bezier({-36, 12}, {-28, 0}, {28, 0}, {36, 12}, t));
        }
        l.Fill(Path::Stroke(band, 9), Hex(0x8F4FC4));
        // A thin light line along the middle gives the velvet its sheen. Atop keeps it on the band
        // already painted.
        l.Fill(Path::Stroke(band, 2), WithAlpha(Hex(0xD8B8F5), 0.7F), 1, Blend::Atop);
        Gem(l, Bezier({-36, 12}, {-28, 0}, {28, 0}, {36, 12}, 0.5F) + Vec2{0, -9}, 9, Hex(0xF06F9E));
        break;
      }
      default: {  // candy beads
        const uint32_t beads[] = {0xF78CB8, 0xFFD45E, 0x7DD8B6, 0x8FC3F0, 0xB7A6F2};
        for (int i = 0; i <= 12; ++i) {
          // The modulus must match the number of colours in the array. The 13 beads go through the
          // five colours in turn, and the last, bead 12, takes the third.
          const Color col = Hex(beads[i % 5]);
          const Vec2 p = ChainAt(static_cast<float>(i) / 12);
          l.Fill(Path::Circle(p, 6.5F), Paint::Radial(p + Vec2{-2, 2}, 9, {{0, Shade(col, 0.4F)}, {1, col}}));
        }
        break;
      }
    }
  });
}

// ---- hats: pivot at the top of the reference cap, the hat resting over it ----

void DrawHat(Canvas& c, int kind) {
  // In here y 0 is the top of the reference cap and y -122 its centre. Three of the kinds first
  // shift the canvas down so that the hat grips the head instead of balancing on it, so their
  // coordinates count from the lowered origin.
  switch (kind) {
    case 0: {  // straw sun hat with a pink ribbon
      const Color straw = Hex(0xF4D58D);
      c.Translate(0, -14);  // the brim comes down to the hairline
      Outlined(
          c, kOutline, Shade(straw, -0.55F),
          [&](Canvas& l) {
            // The brim goes first because the crown and the ribbon lie over it. It reaches 206 to
            // each side, which the 440 wide canvas with its pivot at 220 just holds with room for
            // the outline.
            l.Fill(Path::Ellipse({0, -38}, 206, 30),
                   Paint::Linear({0, -8}, {0, -68}, {{0, Shade(straw, 0.15F)}, {1, Shade(straw, -0.15F)}}));
            Path crown;
            crown.MoveTo({-104, -40}).CubicTo({-108, 30}, {-70, 50}, {0, 50}).CubicTo({70, 50}, {108, 30}, {104, -40});
            crown.CubicTo({60, -52}, {-60, -52}, {-104, -40});
            l.Fill(crown,
                   Paint::Linear({-104, 0}, {104, 0},
                                 {{0, Shade(straw, -0.12F)}, {0.4F, Shade(straw, 0.2F)}, {1, Shade(straw, -0.2F)}}));
            // Weave lines, the ribbon and its bow.
            for (int i = -4; i <= 4; ++i) {
              // The lines draw together towards the top as the crown narrows: the outermost pair
              // runs from x 88 at the brim to x 48. The ribbon is filled afterwards and hides
              // their lower parts.
              l.Fill(Path::Curve({static_cast<float>(i) * 22, -40}, {static_cast<float>(i) * 22, -10},
                                 {static_cast<float>(i) * 18, 20}, {static_cast<float>(i) * 12, 46}, 1.2F, 1.2F),
                     WithAlpha(Shade(straw, -0.35F), 0.5F), 1, Blend::Atop);
            }
            Path band;
            band.MoveTo({-106, -30}).CubicTo({-60, -42}, {60, -42}, {106, -30}).LineTo({104, -8});
            band.CubicTo({60, -20}, {-60, -20}, {-105, -8});
            l.Fill(band, Hex(0xF2789F));
            // Two loops, then the knot over the place where they meet. The bow is put at the
            // viewer's right end of the band.
            l.Fill(Path::Ellipse({70, -22}, 26, 16, 0.5F), Hex(0xF58FB0));
            l.Fill(Path::Ellipse({104, -24}, 24, 15, -0.4F), Hex(0xF58FB0));
            l.Fill(Path::Circle({88, -24}, 9), Hex(0xE0608A));
          },
          -4, 6, 0.3F);
      break;
    }
    case 1: {  // beret, worn a little to one side
      const Color felt = Hex(0xE8546F);
      c.Translate(0, -34);  // pulled well down over the crown
      Outlined(
          c, kOutline, Shade(felt, -0.55F),
          [&](Canvas& l) {
            l.Fill(
                Path::Ellipse({14, 4}, 128, 46, -0.12F),
                Paint::Radial({-20, 30}, 150, {{0, Shade(felt, 0.25F)}, {0.7F, felt}, {1, Shade(felt, -0.2F)}}, 0.5F));
            // The dark headband and the stalk follow the felt, so they show in front of it. They
            // are not tilted like the felt itself, which leans by 0.12 radians.
            l.Fill(Path::Ellipse({0, -26}, 100, 14), Shade(felt, -0.25F));
            l.Fill(Path::RoundRect(18, 44, 28, 62, 4), Shade(felt, -0.3F));
            l.Fill(Path::Ellipse({-30, 22}, 40, 12, -0.12F), WithAlpha(Hex(0xFFFFFF), 0.25F), 1, Blend::Atop);
          },
          -4, 6, 0.3F);
      break;
    }
    case 2: {  // a golden tiara with gems
      c.Translate(0, -6);
      Outlined(
          c, kOutline, Shade(kGoldMetal, -0.55F),
          [&](Canvas& l) {
            Path crown;
            crown.MoveTo({-76, -30})
                .LineTo({-84, 14})
                .LineTo({-46, -4})
                .LineTo({-26, 34})
                .LineTo({0, 2})
                .LineTo({0, 48})
                .LineTo({0, 2})
                .LineTo({26, 34})
                .LineTo({46, -4})
                .LineTo({84, 14})
                .LineTo({76, -30});
            crown.CubicTo({40, -38}, {-40, -38}, {-76, -30});
            l.Fill(crown, Metal(kGoldMetal, {-84, 48}, {84, -38}));
            // The star covers the middle of the tiara, and its top point reaches y 50. It follows
            // the metal base so that its own highlight stays visible.
            l.Fill(StarPath({0, 30}, 20, 0.45F), Metal(kGoldMetal, {-20, 50}, {20, 10}));
            l.Fill(Path::Stroke(SampleBezier({-76, -22}, {-40, -30}, {40, -30}, {76, -22}, 16), 4),
                   WithAlpha(Shade(kGoldMetal, 0.6F), 0.9F), 1, Blend::Atop);
            Gem(l, {0, -16}, 11, Hex(0xF06F9E));
            Gem(l, {-44, -14}, 8, Hex(0x7CC8F5));
            Gem(l, {44, -14}, 8, Hex(0x7CC8F5));
            // These points repeat the tips of the crown's path above. When a tip is moved, its
            // pearl has to be moved with it.
            for (const Vec2 p : {Vec2{-84, 14}, Vec2{-26, 34}, Vec2{26, 34}, Vec2{84, 14}}) Pearl(l, p, 6);
          },
          -4, 6, 0.3F);
      break;
    }
    default: {  // a flower crown round the top of the head
      const uint32_t petals[] = {0xF78CB8, 0xFFFFFF, 0xFFD45E, 0xB7A6F2, 0xFF9F8A};
      Outlined(
          c, kOutline, Hex(0x6B4A5A),
          [&](Canvas& l) {
            // Follows the cap's edge from the viewer's right, over the top, to the left. The cap's
            // centre is 122 below the pivot, and the 6 lowers the wreath onto the hair: t = 0.5
            // gives (0, -6), t = 0 about (108, -83).
            auto ring = [](float t) {
              const float a = kPi * (0.12F + 0.76F * t);
              return Vec2{kRefCapRx * std::cos(a), -122 + 122 * std::sin(a) - 6};
            };
            for (int i = 0; i <= 14; ++i) {
              const Vec2 p = ring(static_cast<float>(i) / 14);
              // Each leaf turns 1.3 radians further than the one before and is pushed 12 pixels
              // out along its own direction, so the leaves stick out unevenly from behind the
              // flowers.
              const float a = static_cast<float>(i) * 1.3F;
              l.Fill(Path::Ellipse(p + Vec2{12 * std::cos(a), 12 * std::sin(a)}, 13, 6, a), Hex(0x7FC98F));
            }
            for (int i = 0; i <= 9; ++i) {
              const Vec2 p = ring(static_cast<float>(i) / 9);
              const Color col = Hex(petals[i % 5]);
              // Sizes alternate between 16 and 13. Ten flowers share five colours, so a colour
              // comes back after five steps, by then in the other size.
              const float r = i % 2 ? 13.0F : 16.0F;
              for (int k = 0; k < 5; ++k) {
                // Adding i radians turns each flower differently, which hides that they are the
                // same five circles.
                const float a = static_cast<float>(k) * 2 * kPi / 5 + static_cast<float>(i);
                l.Fill(Path::Circle(p + Vec2{r * 0.55F * std::cos(a), r * 0.55F * std::sin(a)}, r * 0.55F), col);
              }
              l.Fill(Path::Circle(p, r * 0.35F), Hex(0xFFB938));
            }
          },
          -3, 5, 0.25F);
      break;
    }
  }
}

struct HatCanvas {
  int w = 0, h = 0;
  Vec2 pivot;
};
// The cases must follow the kinds in DrawHat. The pivot serves twice, as the drawing origin and as
// the sprite's pivot, so a hat that outgrows its canvas needs its size and pivot changed here
// together.
HatCanvas HatSize(int kind) {
  switch (kind) {
    case 0:
      return {440, 200, {220, 100}};
    case 1:
      return {330, 170, {165, 110}};
    case 2:
      return {200, 120, {100, 50}};
    default:
      return {300, 190, {150, 120}};
  }
}

// ---- glasses: pivot at the bridge, between the reference eyes ----

void DrawGlasses(Canvas& c, int kind) {
  // The glasses are built on a layer of their own with the target's transform. At the end the dark
  // silhouette goes onto the target first and the layer over it, so the edge stays behind the
  // frames.
  const float e = kRefEyeX;
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  // Short stubs of the side arms, from x 75 to 89 on each side. They are drawn before the lenses,
  // so the frames cover their inner ends.
  auto arms = [&](Color col, float y) {
    for (float side : {-1.0F, 1.0F}) l.Fill(Path::Stroke({{side * (e + 30), y}, {side * (e + 44), y + 4}}, 5), col);
  };
  switch (kind) {
    case 0: {  // round gold frames
      arms(kGoldMetal, 8);
      for (float side : {-1.0F, 1.0F}) {
        // Tint, rim, then glint, so the rim covers the tint's edge and the glint lies on the
        // glass. The rims come to x 12 from the middle, and the bridge ends at 13, inside them.
        l.Fill(Path::Circle({side * e, 0}, 33), WithAlpha(Hex(0xDDF1FF), 0.18F));
        l.Fill(Path::Circle({side * e, 0}, 33).Outline(5),
               Metal(kGoldMetal, {side * e - 33, 33}, {side * e + 33, -33}));
        l.Fill(Path::Ellipse({side * e - 12, 14}, 9, 4, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.55F));
      }
      l.Fill(Path::Stroke(SampleBezier({-e + 32, 6}, {-8, 14}, {8, 14}, {e - 32, 6}, 10), 4), kGoldMetal);
      break;
    }
    case 1: {  // heart sunglasses
      const Color frame = Hex(0xF2789F);
      arms(frame, 10);
      for (float side : {-1.0F, 1.0F}) {
        Path lens = Heart({side * e, 4}, 29);
        l.Fill(lens, Paint::Linear({0, 36}, {0, -30},
                                   {{0, WithAlpha(Hex(0xFF6FA6), 0.55F)}, {1, WithAlpha(Hex(0xFFB8D4), 0.35F)}}));
        l.Fill(lens.Outline(6), frame);
        l.Fill(Path::Ellipse({side * e - 12, 18}, 8, 4, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.7F));
      }
      l.Fill(Path::Stroke({{-e + 26, 12}, {e - 26, 12}}, 5), frame);
      break;
    }
    case 2: {  // cat-eye frames
      const Color frame = Hex(0x3A2A40);
      arms(frame, 12);
      for (float side : {-1.0F, 1.0F}) {
        Path lens;
        const float s = side;
        // Multiplying x by the side mirrors the lens about the bridge. The outer corner sweeps up
        // to x 85, y 26, and the small stone is set just inside it.
        lens.MoveTo({s * (e - 30), 10})
            .CubicTo({s * (e - 20), 30}, {s * (e + 20), 30}, {s * (e + 40), 26})
            .CubicTo({s * (e + 36), 6}, {s * (e + 30), -30}, {s * e, -30})
            .CubicTo({s * (e - 26), -30}, {s * (e - 34), -6}, {s * (e - 30), 10});
        l.Fill(lens, WithAlpha(Hex(0xEDE3F5), 0.2F));
        l.Fill(lens.Outline(6), frame);
        l.Fill(Path::Circle({s * (e + 34), 24}, 3), Hex(0xFFE27A));
      }
      l.Fill(Path::Stroke(SampleBezier({-e + 28, 10}, {-8, 16}, {8, 16}, {e - 28, 10}, 10), 5), frame);
      break;
    }
    default: {  // star party glasses
      const Color frame = Hex(0xFFC94D);
      arms(frame, 6);
      for (float side : {-1.0F, 1.0F}) {
        // The turn has opposite signs on the two sides, so both top points lean about 4 pixels
        // towards the bridge. The large inner ratio of 0.62 makes a plump star with room for the
        // eye.
        Path star = StarPath({side * e, 0}, 42, 0.62F, side * 0.1F);
        l.Fill(star, WithAlpha(Hex(0x9FD8F5), 0.3F));
        l.Fill(star.Outline(6), Metal(frame, {side * e - 40, 40}, {side * e + 40, -40}));
        l.Fill(Path::Ellipse({side * e - 12, 12}, 8, 4, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.7F));
      }
      l.Fill(Path::Stroke({{-e + 26, 8}, {e - 26, 8}}, 5), frame);
      break;
    }
  }
  c.DrawSilhouette(l, 2, WithAlpha(Hex(0x5B3345), 0.8F));
  c.DrawLayer(l);
}

// The drawing function runs before this returns, so callers can capture their local variables by
// reference. Icon names share one name space with the other sprites, and a repeated name makes
// AddSprite throw.
void AddIcon(AssetSet& set, const std::string& name, const std::function<void(Canvas&)>& draw) {
  Canvas c = Centred(120, 120);
  draw(c);
  set.AddCentredSprite("ui/dressup", name, std::move(c));
}

// Draws two images side by side, fitted into an icon (a pair of earrings).
void Pair(Canvas& c, const Canvas& left, const Canvas& right) {
  // Each half is wrapped in Save and Restore, so the second shift counts from the icon's middle
  // and not from the first image's place.
  c.Save();
  c.Translate(-26, 6);
  FitImage(c, left, 70, -0.3F);
  c.Restore();
  c.Save();
  c.Translate(26, -6);
  FitImage(c, right, 70, 0.3F);
  c.Restore();
}

}  // namespace

void AddAccessories(AssetSet& set, const std::vector<Look>& cast) {
  // The JSON operator creates a key that is not there yet, so the sections need no preparation.
  // The piece names carry no client name, so this function can run just once per set.
  auto& m = set.Manifest()["dressUp"];
  auto list = [](const std::vector<std::string>& v) { return nlohmann::json(v); };

  // The three lists run in parallel: entry i of each belongs to the same pair of earrings.
  std::vector<std::string> earL, earR, earIcons;
  for (int i = 0; i < kEarrings; ++i) {
    for (float side : {-1.0F, 1.0F}) {
      Canvas c = At(70, 110, {35, 100});
      // The earring is drawn for the right ear, and a scale of -1 flips it for the left. The pivot
      // lies in the middle of the 70 pixel width, so both versions can use the same one.
      c.Scale(side, 1);
      DrawEarring(c, i);
      const std::string name = "earrings_" + std::to_string(i) + (side < 0 ? "_l" : "_r");
      set.AddSprite("dressup/earrings", name, std::move(c), {35, 100});
      (side < 0 ? earL : earR).push_back(name);
    }
    earIcons.push_back("icon_earrings_" + std::to_string(i));
    // The current pair is the last entry of both ear lists at this moment. The icon is drawn from
    // the stored images because the canvas itself has been moved into the set.
    AddIcon(set, earIcons.back(),
            [&](Canvas& c) { Pair(c, *set.Sprite(earL.back()).image, *set.Sprite(earR.back()).image); });
  }
  m["earrings"] = {{"left", list(earL)},
                   {"right", list(earR)},
                   {"icons", list(earIcons)},
                   {"category", "icon_cat_earrings"},
                   {"count", kEarrings}};

  std::vector<std::string> necklaces, neckIcons;
  for (int i = 0; i < kNecklaces; ++i) {
    // The pivot leaves 66 pixels below for the pendants and 30 above, where the choker's ends
    // rise.
    Canvas c = At(110, 96, {55, 66});
    DrawNecklace(c, i);
    necklaces.push_back("necklace_" + std::to_string(i));
    set.AddSprite("dressup/necklaces", necklaces.back(), std::move(c), {55, 66});
    neckIcons.push_back("icon_necklace_" + std::to_string(i));
    AddIcon(set, neckIcons.back(), [&](Canvas& c2) { FitImage(c2, *set.Sprite(necklaces.back()).image, 100, 0); });
  }
  m["necklaces"] = {{"sprites", list(necklaces)},
                    {"icons", list(neckIcons)},
                    {"category", "icon_cat_necklace"},
                    {"count", kNecklaces}};

  std::vector<std::string> hats, hatIcons;
  for (int i = 0; i < kHats; ++i) {
    const HatCanvas hc = HatSize(i);
    Canvas c = At(hc.w, hc.h, hc.pivot);
    DrawHat(c, i);
    hats.push_back("hat_" + std::to_string(i));
    set.AddSprite("dressup/hats", hats.back(), std::move(c), hc.pivot);
    hatIcons.push_back("icon_hat_" + std::to_string(i));
    AddIcon(set, hatIcons.back(), [&](Canvas& c2) { FitImage(c2, *set.Sprite(hats.back()).image, 104, 0); });
  }
  m["hats"] = {{"sprites", list(hats)}, {"icons", list(hatIcons)}, {"category", "icon_cat_hat"}, {"count", kHats}};

  std::vector<std::string> glasses, glassIcons;
  for (int i = 0; i < kGlasses; ++i) {
    // The bridge is the canvas's middle, so the sprite is added with a centred pivot. A shifted
    // drawing origin would need a matching pivot.
    Canvas c = Centred(220, 110);
    DrawGlasses(c, i);
    glasses.push_back("glasses_" + std::to_string(i));
    set.AddCentredSprite("dressup/glasses", glasses.back(), std::move(c));
    glassIcons.push_back("icon_glasses_" + std::to_string(i));
    AddIcon(set, glassIcons.back(), [&](Canvas& c2) { FitImage(c2, *set.Sprite(glasses.back()).image, 106, 0); });
  }
  m["glasses"] = {
      {"sprites", list(glasses)}, {"icons", list(glassIcons)}, {"category", "icon_cat_glasses"}, {"count", kGlasses}};

  // The category buttons' icons: one piece of each kind.
  AddIcon(set, "icon_cat_earrings",
          [&](Canvas& c) { Pair(c, *set.Sprite(earL[1]).image, *set.Sprite(earR[1]).image); });
  // The earring button shows the second pair and these three show the first piece of their kind.
  // The lists are indexed without a check, so the counts must not fall below two earrings and one
  // of each other kind.
  AddIcon(set, "icon_cat_necklace", [&](Canvas& c) { FitImage(c, *set.Sprite(necklaces[0]).image, 104, 0); });
  AddIcon(set, "icon_cat_hat", [&](Canvas& c) { FitImage(c, *set.Sprite(hats[0]).image, 108, 0); });
  AddIcon(set, "icon_cat_glasses", [&](Canvas& c) { FitImage(c, *set.Sprite(glasses[0]).image, 108, 0); });

  // Each client's placements, scaled from the reference head.
  // World units, rounded to 0.1 px so the manifest stays readable.
  auto u = [](float px) { return std::round(static_cast<double>(px) * 10.0) / (10.0 * kPixelsPerUnit); };
  // Two numbers in a JSON brace list become an array. It would turn into an object if the entries
  // were pairs that start with a string.
  auto pair = [&](Vec2 p) { return nlohmann::json{u(p.x), u(p.y)}; };
  for (const Look& look : cast) {
    const FaceShape& f = look.face;
    auto& dress = set.Manifest()["characters"][look.name]["dressUp"];
    // The ear is an ellipse 26 high above and below its centre, so 20 below the centre is the
    // lobe. The left ear takes the same point with x negated.
    const Vec2 lobe{f.earX + 2, f.earY - 20};
    dress["earrings"] = {{"leftAt", pair({-lobe.x, lobe.y})},
                         {"rightAt", pair(lobe)},
                         {"scale", 1},
                         {"relativeTo", "head"},
                         {"layer", "Hair"},
                         {"order", 100}};
    dress["necklace"] = {
        {"at", pair({0, 12})}, {"scale", 1}, {"relativeTo", "character"}, {"layer", "Character"}, {"order", 3}};
    // Curly and bunched crowns stand higher and wider than a smooth cap.
    const float volume = look.cap == CapStyle::Curly ? 16.0F : 0.0F;
    // The 8 is the margin CapShape puts round the skull, so a change there belongs here too. A
    // skull of 104 gives 112 and a scale of 0.966; 110 with curls gives 134 and 1.155.
    const float capRx = f.skullRx + 8 + volume;
    // The cap's ellipse is centred 12 above the head's centre, hence the 12 in the height. A skull
    // height of 110 on a smooth cap puts the hat's pivot at y 130.
    dress["hat"] = {{"at", pair({0, 12 + f.skullRy + 8 + volume})},
                    {"scale", std::round(static_cast<double>(capRx / kRefCapRx) * 1000) / 1000},
                    {"relativeTo", "head"},
                    {"layer", "Hair"},
                    {"order", 102}};
    // Scaling by eye distance keeps the lenses centred on the eyes: 46 / 45 gives 1.022. The order
    // numbers place glasses at 101, between earrings at 100 and the hat at 102.
    dress["glasses"] = {{"at", pair({0, f.eye.y})},
                        {"scale", std::round(static_cast<double>(f.eye.x / kRefEyeX) * 1000) / 1000},
                        {"relativeTo", "head"},
                        {"layer", "Hair"},
                        {"order", 101}};
  }
}

}  // namespace art
