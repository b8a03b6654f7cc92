/*
 * Paints the salon's wall and its counter table into two canvases, then hands them to the asset
 * set as sprites and records in the manifest where the parts of the scene stand. AddScene drives
 * it: it calls DrawBackground and DrawTable, and DrawBackground calls the helpers for plants,
 * shelves, lamp and picture. Everything is painted back to front with y pointing up, so a later
 * call covers an earlier one and the order of calls is part of the picture. Positions are fixed
 * pixel numbers, many of them measured from kMid or kBgW.
 */
#include "assets/Scene.h"

#include <cmath>
#include <numbers>

#include "assets/Style.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kBgW = 2240, kBgH = 1080;
constexpr float kMid = kBgW * 0.5F;

const Color kWall = Hex(0xFCE3DA);
const Color kWallStripe = Hex(0xF9D6CF);
const Color kPanel = Hex(0xEFA9B6);
const Color kWood = Hex(0xE7B48F);
const Color kGoldTrim = Hex(0xF2C46B);

// The base point lies inside the pot, not under it: the pot reaches from 40 * s below it to the
// rim's top 56 * s above. Leaves are drawn first so that the pot and rim hide where they meet, at
// 40 * s.
void Plant(Canvas& c, Vec2 base, float s) {
  const Color leaf = Hex(0x77C89B);
  Outlined(c, kOutline, Shade(leaf, -0.55F), [&](Canvas& l) {
    for (int i = 0; i < 7; ++i) {
      // Leaves fan out around straight up (i = 3) in steps of 0.32 radians, so the angles run from
      // about 35 degrees on the right to 145 on the left.
      const float a = kPi / 2 + (static_cast<float>(i) - 3) * 0.32F;
      const Vec2 tip = base + Vec2{std::cos(a) * 120 * s, 40 * s + std::sin(a) * 120 * s};
      const Vec2 mid = Lerp(base + Vec2{0, 40 * s}, tip, 0.5F);
      // Unit normal to the leaf's axis. A quadratic curve reaches half way to its control point,
      // so the offset of 26 * s on each side gives a leaf about 26 * s wide in the middle.
      const Vec2 n{-std::sin(a), std::cos(a)};
      Path leafPath;
      leafPath.MoveTo(base + Vec2{0, 40 * s})
          .QuadTo(mid + n * (26 * s), tip)
          .QuadTo(mid - n * (26 * s), base + Vec2{0, 40 * s});
      l.Fill(leafPath, i % 2 ? leaf : Shade(leaf, -0.12F));
      l.Fill(Path::Stroke({base + Vec2{0, 40 * s}, Lerp(base + Vec2{0, 40 * s}, tip, 0.85F)}, 2.5F * s),
             WithAlpha(Shade(leaf, -0.4F), 0.6F));
    }
    Path pot;
    pot.MoveTo(base + Vec2{-48 * s, 50 * s})
        .LineTo(base + Vec2{48 * s, 50 * s})
        .LineTo(base + Vec2{36 * s, -40 * s})
        .LineTo(base + Vec2{-36 * s, -40 * s});
    l.Fill(pot,
           Paint::Linear(base + Vec2{-48 * s, 0}, base + Vec2{48 * s, 0}, {{0, Hex(0xF7F0EA)}, {1, Hex(0xD9C9C2)}}));
    l.Fill(Path::RoundRect(base.x - 52 * s, base.y + 36 * s, base.x + 52 * s, base.y + 56 * s, 6 * s), Hex(0xF28DB0));
  });
}

// The point b is the middle of the bottle's foot. Kind 0 is a box whose cap rises w / 2 above h,
// kind 1 a round flask with a neck, and other values a jar with a lid; the last two end at h. It
// adds no outline, so the caller draws it inside an Outlined group.
void Bottle(Canvas& l, Vec2 b, float w, float h, Color col, int kind) {
  if (kind == 0) {
    l.Fill(Path::RoundRect(b.x - w / 2, b.y, b.x + w / 2, b.y + h, w * 0.3F),
           Paint::Linear({b.x - w / 2, 0}, {b.x + w / 2, 0}, {{0, Shade(col, 0.3F)}, {1, Shade(col, -0.25F)}}));
    l.Fill(Path::RoundRect(b.x - w * 0.2F, b.y + h - 2, b.x + w * 0.2F, b.y + h + w * 0.5F, 4), Hex(0xFFFFFF));
  } else if (kind == 1) {
    // The body covers 0 to 0.8 * h and the neck starts at 0.7 * h, so they overlap and leave no
    // gap.
    l.Fill(Path::Ellipse({b.x, b.y + h * 0.4F}, w / 2, h * 0.4F),
           Paint::Linear({b.x - w / 2, 0}, {b.x + w / 2, 0}, {{0, Shade(col, 0.3F)}, {1, Shade(col, -0.25F)}}));
    l.Fill(Path::RoundRect(b.x - w * 0.14F, b.y + h * 0.7F, b.x + w * 0.14F, b.y + h, 3), Shade(col, -0.3F));
  } else {
    l.Fill(Path::RoundRect(b.x - w / 2, b.y, b.x + w / 2, b.y + h * 0.7F, 6),
           Paint::Linear({b.x - w / 2, 0}, {b.x + w / 2, 0}, {{0, Shade(col, 0.3F)}, {1, Shade(col, -0.25F)}}));
    l.Fill(Path::RoundRect(b.x - w * 0.35F, b.y + h * 0.7F, b.x + w * 0.35F, b.y + h, 8), Hex(0xFFFFFF));
  }
  l.Fill(Path::RoundRect(b.x - w * 0.3F, b.y + h * 0.25F, b.x + w * 0.3F, b.y + h * 0.5F, 3),
         WithAlpha(Hex(0xFFFFFF), 0.8F), 1, Blend::Atop);
  // Atop keeps the highlight on paint already there. On the round flask its upper left part, near
  // 0.75 * h, lies outside the body and would otherwise show as a stray smear.
  l.Fill(Path::Ellipse({b.x - w * 0.25F, b.y + h * 0.6F}, w * 0.08F, h * 0.15F), WithAlpha(Hex(0xFFFFFF), 0.6F), 1,
         Blend::Atop);
}

// Fills the board from x0 to x1 with bottles from left to right. Size, colour and shape follow
// from the running index alone, so the same seed gives the same shelf again. The seed must not be
// negative, because i % 6 indexes the colours.
void Shelf(Canvas& c, float x0, float x1, float y, int seed) {
  Outlined(c, kOutline, Shade(kWood, -0.55F), [&](Canvas& l) {
    const Color cols[] = {Hex(0xF78CB8), Hex(0x8FD3E8), Hex(0xB7A6F2), Hex(0xFFD45E), Hex(0x7DD8B6), Hex(0xFFB38A)};
    float x = x0 + 30;
    int i = seed;
    while (x < x1 - 40) {
      // Widths are 30 to 49 and heights 60 to 109. For i = 3 this gives 30 + 51 % 20 = 41 and 60 +
      // 87 % 50 = 97.
      const float w = 30.0F + static_cast<float>((i * 17) % 20), h = 60.0F + static_cast<float>((i * 29) % 50);
      Bottle(l, {x + w / 2, y + 14}, w, h, cols[i % 6], i % 3);
      x += w + 14;
      ++i;
    }
    // The board comes last and its top is at y + 16, so it covers the lowest 2 pixels of the
    // bottles, which start at y + 14.
    l.Fill(Path::RoundRect(x0, y, x1, y + 16, 6),
           Paint::Linear({0, y + 16}, {0, y}, {{0, Shade(kWood, 0.2F)}, {1, Shade(kWood, -0.2F)}}));
  });
}

// The lamp is placed around yTop - drop: the shade spans 20 below to 40 above it. The cord starts
// at the top of the background whatever yTop is.
void Lamp(Canvas& c, float x, float yTop, float drop) {
  c.Fill(Path::Stroke({{x, static_cast<float>(kBgH)}, {x, yTop - drop + 40}}, 3), Hex(0xB98A8A));
  // DrawLayer needs a canvas of the same size. The glow goes down before the shade so that the
  // shade stays crisp on top of it.
  Canvas glow(c.W(), c.H());
  glow.Fill(Path::Ellipse({x, yTop - drop - 70}, 170, 120),
            Paint::Radial({x, yTop - drop - 40}, 180,
                          {{0, WithAlpha(Hex(0xFFF3C9), 0.55F)}, {1, WithAlpha(Hex(0xFFF3C9), 0)}}, 0.8F));
  c.DrawLayer(glow);
  Outlined(c, kOutline, Shade(kGoldTrim, -0.5F), [&](Canvas& l) {
    Path shade;
    shade.MoveTo({x - 20, yTop - drop + 40})
        .LineTo({x + 20, yTop - drop + 40})
        .CubicTo({x + 60, yTop - drop + 20}, {x + 70, yTop - drop - 10}, {x + 74, yTop - drop - 20})
        .LineTo({x - 74, yTop - drop - 20})
        .CubicTo({x - 70, yTop - drop - 10}, {x - 60, yTop - drop + 20}, {x - 20, yTop - drop + 40});
    l.Fill(shade, Paint::Linear(
                      {x - 74, 0}, {x + 74, 0},
                      {{0, Shade(kGoldTrim, -0.15F)}, {0.4F, Shade(kGoldTrim, 0.45F)}, {1, Shade(kGoldTrim, -0.2F)}}));
    l.Fill(Path::Ellipse({x, yTop - drop - 22}, 30, 10), Hex(0xFFF8DC));
  });
}

// Motif 0 gives a blue ground with purple hair; other values give pink with orange hair.
void Frame(Canvas& c, Vec2 centre, float w, float h, int motif) {
  Outlined(c, kOutline, Shade(kGoldTrim, -0.55F), [&](Canvas& l) {
    l.Fill(Path::RoundRect(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2, 10), kGoldTrim);
    const Color inside = motif == 0 ? Hex(0xC9E9F6) : Hex(0xFFE1EC);
    l.Fill(
        Path::RoundRect(centre.x - w / 2 + 12, centre.y - h / 2 + 12, centre.x + w / 2 - 12, centre.y + h / 2 - 12, 4),
        inside);
    // A stylised hairdo silhouette: head, swirl of hair.
    const Vec2 h0 = centre + Vec2{0, -h * 0.05F};
    const Color hair = motif == 0 ? Hex(0xA57DE3) : Hex(0xE8793D);
    // Nothing clips the hair to the opening, and its radius depends on w while the room above
    // depends on h. At 160 by 130 the hair ends about 49 above the centre and the opening at 53,
    // so a flatter frame needs smaller hair.
    l.Fill(Path::Circle(h0 + Vec2{0, h * 0.06F}, w * 0.3F), hair);
    l.Fill(Path::Ellipse(h0 + Vec2{0, -h * 0.02F}, w * 0.18F, w * 0.22F), Hex(0xFFDCC6));
    l.Fill(Path::Ellipse(h0 + Vec2{0, h * 0.12F}, w * 0.24F, w * 0.1F), hair);
    l.Fill(Path::RoundRect(h0.x - w * 0.22F, centre.y - h / 2 + 12, h0.x + w * 0.22F, h0.y - w * 0.22F, 20),
           Hex(0xF78CB8));
  });
}

// The order carries the depth: wall, window, curtains and rod, then the wainscot over their lower
// ends, then the furniture, and the vignette last so that it tints all of it.
void DrawBackground(Canvas& c) {
  // Wall with soft stripes, brighter towards the middle where the light falls.
  c.Fill(Path::RoundRect(0, 0, kBgW, kBgH, 0), kWall);
  for (int i = 0; i * 80 < kBgW; ++i) {
    const float x = static_cast<float>(i) * 80.0F;
    c.Fill(Path::RoundRect(x, 0, x + 40, kBgH, 0), kWallStripe);
    for (int j = 0; j < 14; ++j) {
      // Dots sit in the middle of the plain 40 pixel gaps. Odd columns are shifted up by 40, half
      // the spacing, which staggers them.
      c.Fill(Path::Circle({x + 60, 40.0F + static_cast<float>(j) * 80 + static_cast<float>(i % 2) * 40}, 4),
             WithAlpha(Hex(0xFFFFFF), 0.55F));
    }
  }
  c.Fill(Path::RoundRect(0, 0, kBgW, kBgH, 0),
         Paint::Radial({kMid, 640}, 1100, {{0, WithAlpha(Hex(0xFFFFFF), 0.35F)}, {1, WithAlpha(Hex(0xE6A8A8), 0.25F)}},
                       0.7F));
  // Crown moulding.
  c.Fill(Path::RoundRect(0, kBgH - 40, kBgW, kBgH, 0), Hex(0xFFF4EE));
  c.Fill(Path::RoundRect(0, kBgH - 48, kBgW, kBgH - 36, 0), kGoldTrim);

  // Big arched window behind the chair: sky, clouds, curtains.
  const float wx0 = kMid - 330, wx1 = kMid + 330, wy0 = 300, wy1 = 900;
  Path arch;
  arch.MoveTo({wx0, wy0})
      .LineTo({wx1, wy0})
      .LineTo({wx1, wy1 - 330})
      .CubicTo({wx1, wy1 - 150}, {kMid + 180, wy1}, {kMid, wy1})
      .CubicTo({kMid - 180, wy1}, {wx0, wy1 - 150}, {wx0, wy1 - 330});
  Outlined(c, 5, Shade(Hex(0xFFFFFF), -0.35F), [&](Canvas& l) {
    l.Fill(arch, Hex(0xFFFFFF));
    Path glass;
    // Frame thickness. The glass arch shrinks to a radius of 308, hence its control distance of
    // 170 instead of 180.
    const float in = 22;
    glass.MoveTo({wx0 + in, wy0 + in})
        .LineTo({wx1 - in, wy0 + in})
        .LineTo({wx1 - in, wy1 - 330})
        .CubicTo({wx1 - in, wy1 - 160}, {kMid + 170, wy1 - in}, {kMid, wy1 - in})
        .CubicTo({kMid - 170, wy1 - in}, {wx0 + in, wy1 - 160}, {wx0 + in, wy1 - 330});
    l.Fill(glass, Paint::Linear({0, wy1}, {0, wy0}, {{0, Hex(0x9FD8F5)}, {0.7F, Hex(0xD7F0FB)}, {1, Hex(0xFFF1E6)}}), 1,
           Blend::Over);
    const Vec2 clouds[] = {{kMid - 170, 700}, {kMid - 110, 720}, {kMid - 60, 700},
                           {kMid + 140, 560}, {kMid + 200, 580}, {kMid + 250, 560}};
    for (int i = 0; i < 6; ++i) {
      l.Fill(Path::Circle(clouds[i], 34 + static_cast<float>(i % 2) * 14), WithAlpha(Hex(0xFFFFFF), 0.9F), 1,
             Blend::Atop);
    }
    // The bars follow the clouds so that the clouds appear to be outside the window.
    l.Fill(Path::RoundRect(kMid - 8, wy0 + in, kMid + 8, wy1 - in, 4), Hex(0xFFFFFF), 1, Blend::Atop);
    l.Fill(Path::RoundRect(wx0 + in, 560, wx1 - in, 576, 4), Hex(0xFFFFFF), 1, Blend::Atop);
    l.Fill(Path::Polygon({{wx0 + 80, wy0 + in}, {wx0 + 170, wy0 + in}, {wx0 + 360, wy1 - 80}, {wx0 + 270, wy1 - 80}}),
           WithAlpha(Hex(0xFFFFFF), 0.25F), 1, Blend::Atop);
  });
  // Each horizontal offset is multiplied by side, so one set of numbers draws both curtains as
  // mirror images.
  for (float side : {-1.0F, 1.0F}) {
    const Color cur = Hex(0xF58FB0);
    Outlined(c, kOutline, Shade(cur, -0.55F), [&](Canvas& l) {
      // The inner edge is 300 from the middle, covering 30 pixels of the window frame, whose edge
      // is at 330. On the left xa is 820 and xb is 680, so xa is not always the smaller; the
      // tie-back below therefore sorts them with min and max.
      const float xa = kMid + side * 300, xb = kMid + side * 440;
      Path p;
      p.MoveTo({xa, 960})
          .LineTo({xb, 960})
          .CubicTo({xb + side * 10, 700}, {xb - side * 10, 500}, {xb + side * 20, 260})
          .LineTo({xa + side * 40, 260})
          .CubicTo({xa + side * 60, 420}, {xa - side * 20, 640}, {xa, 960});
      l.Fill(p, Paint::Linear({xa, 0}, {xb, 0}, {{0, Shade(cur, 0.15F)}, {1, Shade(cur, -0.15F)}}));
      for (int k = 1; k < 4; ++k) {
        const float x = xa + (xb - xa) * static_cast<float>(k) / 4.0F;
        l.Fill(Path::Curve({x, 950}, {x + side * 10, 700}, {x, 500}, {x + side * 16, 270}, 3, 5),
               WithAlpha(Shade(cur, -0.35F), 0.5F), 1, Blend::Atop);
      }
      l.Fill(Path::RoundRect(std::min(xa, xb) - 10, 470, std::max(xa, xb) + 10, 500, 12), Hex(0xFFD45E));
    });
  }
  // Drawn after both curtains so that the rod covers their top edge at 960.
  c.Fill(Path::RoundRect(kMid - 480, 952, kMid + 480, 968, 8), Shade(kWood, -0.2F));

  // Wainscot with panels and a rail.
  c.Fill(Path::RoundRect(0, 0, kBgW, 330, 0), kPanel);
  c.Fill(Path::RoundRect(0, 0, kBgW, 330, 0),
         Paint::Linear({0, 330}, {0, 0}, {{0, WithAlpha(Hex(0xFFFFFF), 0.1F)}, {1, WithAlpha(Hex(0x8A3D5A), 0.2F)}}));
  for (int i = 0; i < 11; ++i) {
    const float x = 20.0F + static_cast<float>(i) * 206.0F;
    c.Fill(Path::RoundRect(x, 40, x + 180, 290, 14), Shade(kPanel, 0.15F));
    c.Fill(Path::RoundRect(x, 40, x + 180, 290, 14).Outline(3), Shade(kPanel, -0.2F));
  }
  c.Fill(Path::RoundRect(0, 320, kBgW, 346, 6),
         Paint::Linear({0, 346}, {0, 320}, {{0, Hex(0xFFF4EE)}, {1, Hex(0xE7C7C0)}}));

  // Left side: shelves of products, a framed picture, a plant.
  // Nothing stands high in the left corner, where the restart button is.
  Shelf(c, 170, 560, 630, 0);
  // Bottles here stand at 474 and reach at most 109 plus a cap of 24.5 higher, so they end below
  // 608 and clear the board at 630. Moving the shelves closer uses up that margin.
  Shelf(c, 170, 560, 460, 3);
  Frame(c, {420, 840}, 160, 130, 0);
  // Comes after the shelves because its leaves reach up to about 552, in front of the lower one.
  Plant(c, {180, 360}, 1.2F);
  // Right side: round vanity mirror with bulbs, towels on a shelf, a plant.
  Outlined(c, kOutline, Shade(kGoldTrim, -0.55F), [&](Canvas& l) {
    const Vec2 m{kBgW - 420.0F, 720};
    l.Fill(Path::Circle(m, 170), kGoldTrim);
    l.Fill(Path::Circle(m, 150), Paint::Linear(m + Vec2{-150, 150}, m + Vec2{150, -150},
                                               {{0, Hex(0xEAF6FB)}, {0.5F, Hex(0xC7E3EF)}, {1, Hex(0xE3F2F8)}}));
    l.Fill(Path::Polygon({m + Vec2{-90, -40}, m + Vec2{-40, -90}, m + Vec2{60, 60}, m + Vec2{10, 110}}),
           WithAlpha(Hex(0xFFFFFF), 0.5F), 1, Blend::Atop);
    for (int i = 0; i < 10; ++i) {
      const float a = static_cast<float>(i) * 2 * kPi / 10;
      // The bulbs sit at radius 160, the middle of the gold ring between 150 and 170, and 36
      // degrees apart.
      l.Fill(Path::Circle(m + Vec2{160 * std::cos(a), 160 * std::sin(a)}, 13), Hex(0xFFF6D6));
    }
  });
  Outlined(c, kOutline, Shade(kWood, -0.55F), [&](Canvas& l) {
    const float x0 = kBgW - 600.0F, x1 = kBgW - 240.0F, y = 420;
    const Color towels[] = {Hex(0xFFB3C8), Hex(0x8FD3E8), Hex(0xFFFFFF), Hex(0xB7A6F2)};
    for (int i = 0; i < 4; ++i) {
      const float x = x0 + 40 + static_cast<float>(i) * 80;
      // The rolls reach down to y + 12, below the board's top at y + 16, so the board drawn
      // afterwards makes them look set down on it.
      l.Fill(Path::Circle({x + 30, y + 46}, 34), towels[i]);
      l.Fill(Path::Circle({x + 30, y + 46}, 34).Outline(2.5F), Shade(towels[i], -0.3F));
      l.Fill(Path::Circle({x + 30, y + 46}, 12), Shade(towels[i], -0.12F));
    }
    l.Fill(Path::RoundRect(x0, y, x1, y + 16, 6),
           Paint::Linear({0, y + 16}, {0, y}, {{0, Shade(kWood, 0.2F)}, {1, Shade(kWood, -0.2F)}}));
  });
  Plant(c, {kBgW - 170.0F, 360}, 1.1F);
  Lamp(c, kMid + 560, kBgH, 200);  // inside a 4:3 screen from the first stage on
  // A warm vignette keeps the eye in the middle.
  c.Fill(Path::RoundRect(0, 0, kBgW, kBgH, 0),
         Paint::Radial({kMid, 560}, 1250, {{0.55F, WithAlpha(Hex(0x9A4D6A), 0)}, {1, WithAlpha(Hex(0x9A4D6A), 0.22F)}},
                       0.62F));
}

// Builds the counter on a layer of its own, because the shadow is made from the alpha of the
// finished shape and has to lie beneath it. The marble ends at 236, so a canvas 260 high leaves 24
// pixels above for the shadow.
void DrawTable(Canvas& c) {
  // Counter strip for the tool buttons: marble top, pastel front with gold trim.
  const float w = static_cast<float>(c.W());
  const Color front = Hex(0xF6B7C8);
  Canvas l(c.W(), c.H());
  l.Fill(Path::RoundRect(0, 0, w, 210, 0),
         Paint::Linear({0, 210}, {0, 0}, {{0, Shade(front, 0.1F)}, {1, Shade(front, -0.15F)}}));
  // The wells the tool buttons sit in are the level's own (ui_tray_slot, one under each
  // button), so they follow the buttons at every screen shape; the front keeps a plain
  // band with a line along its foot.
  l.Fill(Path::RoundRect(0, 8, w, 14, 3), WithAlpha(Shade(front, -0.2F), 0.6F));
  l.Fill(Path::RoundRect(0, 168, w, 180, 0), kGoldTrim);
  // Overlaps the gold strip by 4 pixels, leaving 168 to 176 of it visible as trim.
  l.Fill(Path::RoundRect(0, 176, w, 236, 14),
         Paint::Linear({0, 236}, {0, 176}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xEDE3EA)}}));
  for (int i = 0; i < 9; ++i) {
    // At a width of 2600 the veins start at 0, 271 and so on up to 2168; the modulo wraps them on
    // a narrower canvas.
    const float x = static_cast<float>((i * 271) % c.W());
    l.Fill(Path::Curve({x, 230}, {x + 60, 214}, {x + 100, 200}, {x + 180, 182}, 1.2F, 2.4F),
           WithAlpha(Hex(0xC9B5C6), 0.6F), 1, Blend::Atop);
  }
  l.Fill(Path::RoundRect(0, 228, w, 236, 4), WithAlpha(Hex(0xFFFFFF), 0.9F), 1, Blend::Atop);
  c.DrawShadow(l, 0, 8, 10, WithAlpha(Hex(0x7A3E5A), 0.35F));
  c.DrawLayer(l);
  // Goes on the target rather than the layer, so the edge line adds nothing to the shadow.
  c.Fill(Path::RoundRect(0, 236, w, 238, 0).Outline(2), Shade(front, -0.45F));
}

}  // namespace

void AddScene(AssetSet& set) {
  Canvas bg(kBgW, kBgH);
  DrawBackground(bg);
  // The canvas is moved into the call, so bg must not be drawn on after this; the same holds for
  // the table below.
  set.AddSprite("scene", "salon_background", std::move(bg), {kMid, kBgH * 0.5F});
  // Wider than the wall: the table spans the screen up to 2.4:1 (the wall is scaled up
  // for wide screens, the table is not).
  constexpr int kTableW = 2600;
  Canvas table(kTableW, 260);
  DrawTable(table);
  // Pivot at the bottom centre: the table stands on the bottom of the screen.
  set.AddSprite("scene", "salon_table", std::move(table), {kTableW * 0.5F, 0});

  // World placement on the 19.2 x 10.8 reference screen (camera at the origin).
  auto& s = set.Manifest()["salonScene"];
  s["background"] = {{"sprite", "salon_background"}, {"x", 0}, {"y", 0}, {"stepUi", 20}, {"steps", 7}};
  // Half of 10.8 is 5.4, so with its bottom pivot the table rests on the screen's lower edge. The
  // value of buttonRowY matches the y of the buttons in the front list; change them together.
  s["table"] = {{"sprite", "salon_table"}, {"x", 0}, {"y", -5.4}, {"buttonRowY", -4.35}};
  s["character"] = {{"x", 0}, {"y", 0}};
  // The mock-up's front layer: table, one stage of tool buttons and the corner UI.
  nlohmann::json front = nlohmann::json::array();
  // A braced list of pairs that each begin with a string becomes a JSON object, so each push_back
  // adds one sprite entry. Entries run from back to front.
  front.push_back({{"sprite", "salon_table"}, {"x", 0}, {"y", -5.4}});
  const char* icons[] = {"icon_comb", "icon_scissors", "icon_trimmer", "icon_grower"};
  for (int i = 0; i < 4; ++i) {
    // Gives -2.7, -0.9, 0.9 and 2.7, a row centred on x = 0.
    const float x = -2.7F + 1.8F * static_cast<float>(i);
    front.push_back({{"sprite", "ui_tray_slot"}, {"x", x}, {"y", -4.35}});
    front.push_back({{"sprite", i == 1 ? "ui_button_selected" : "ui_button_base"}, {"x", x}, {"y", -4.35}});
    // The second button is the selected one: its ui_button_selected entry comes first, then the
    // normal base, then the icon.
    if (i == 1) front.push_back({{"sprite", "ui_button_base"}, {"x", x}, {"y", -4.35}});
    front.push_back({{"sprite", icons[i]}, {"x", x}, {"y", -4.35}});
  }
  front.push_back({{"sprite", "ui_arrow_left"}, {"x", -8.4}, {"y", -4.4}});
  front.push_back({{"sprite", "ui_arrow_right"}, {"x", 8.4}, {"y", -4.4}});
  front.push_back({{"sprite", "ui_settings"}, {"x", -8.6}, {"y", 4.6}});
  front.push_back({{"sprite", "ui_restart"}, {"x", -7.1}, {"y", 4.6}});
  front.push_back({{"sprite", "ui_photo"}, {"x", 8.5}, {"y", 4.5}});
  // Assigning copies the array, so this has to follow the last push_back.
  s["front"] = front;
}

}  // namespace art
