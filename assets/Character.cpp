/*
 * Draws the clients as stacks of sprites and describes each stack in the manifest, so that the
 * game can put her together and recolour her hair. Cast supplies a Look per client with colours,
 * face measures and hair styles. AddCharacter goes through the parts: it makes a canvas with its
 * origin at the part's pivot, calls the drawing function, stores the sprite and notes its place.
 * Hair is drawn in eight palette colours, and the back hair also in several lengths and two
 * halves. The chair is shared, so AddChair adds it separately, one time for the whole set.
 */
#include "assets/Character.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

#include "assets/Hair.h"
#include "assets/Style.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Character space, in pixels: origin at the character's root (world position of the
// character object), head centre above it. Head-local space has its origin at the
// head centre; face parts and hair roots are given in it.
constexpr Vec2 kHead{0, 155};

// The right lash root, on the upper lid line's outer end (the left one mirrors x).
Vec2 LashBase(const FaceShape& f) { return {f.eye.x + f.eyeRx - 0.5F, f.eye.y + 9.5F}; }

// Face and hair parts are drawn with the head's centre as origin, the body and chair with the
// character's root, so each caller picks the pivot that puts that point inside its canvas.
Canvas At(int w, int h, Vec2 pivot) {
  Canvas c(w, h);
  c.Translate(pivot.x, pivot.y);
  return c;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters because tolower is undefined for negative values, which a
  // plain char can hold.
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Returns n + 1 points, both ends included, so n must be above 0. When a0 is larger than a1 the
// arc runs clockwise; the cap and the lid line use that to go from left to right over the top.
std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float a0, float a1, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

// Gives a stroke one width per point: thin at both ends and thickest in the middle, along half a
// sine wave. Five points with ends 3 and mid 5 get 3, 4.41, 5, 4.41 and 3. Callers pass the size
// of their point list, because the widths must match the points. A single point gets the end
// width.
std::vector<float> Swell(size_t n, float ends, float mid) {
  std::vector<float> w;
  for (size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    w.push_back(ends + (mid - ends) * std::sin(t * kPi));
  }
  return w;
}

// The skull is an ellipse centred 12 above the head's centre; the jaw starts at y 14 on the left,
// runs down to the chin and up the right side. A jawX just under skullRx keeps the join inside the
// skull, where it cannot be seen.
Path HeadShape(const FaceShape& f) {
  Path p = Path::Ellipse({0, 12}, f.skullRx, f.skullRy);
  Path jaw;
  jaw.MoveTo({-f.jawX, 14})
      .CubicTo({-f.jawC1x, f.jawC1y}, {-f.jawC2x, f.chinY + 1}, {0, f.chinY})
      .CubicTo({f.jawC2x, f.chinY + 1}, {f.jawC1x, f.jawC1y}, {f.jawX, 14});
  p.Add(jaw);
  return p;
}

// ---- chair and body ----

void DrawChair(Canvas& c) {
  const Color leather = Hex(0xC8577F), chrome = Hex(0xD9DDE8);
  Outlined(c, kOutline, OutlineOf(leather), [&](Canvas& l) {
    // Base column and armrests sit lower; the table hides most of them.
    l.Fill(Path::RoundRect(-40, -420, 40, -300, 12),
           Paint::Linear({-40, 0}, {40, 0},
                         {{0, Shade(chrome, -0.3F)}, {0.4F, Shade(chrome, 0.5F)}, {1, Shade(chrome, -0.2F)}}));
    // The corners are written out for each side, because multiplying by -1 would put the left edge
    // to the right of the right edge. The armrests begin at x 215, where the backrest ends.
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::RoundRect(side < 0 ? -305 : 215, -300, side < 0 ? -215 : 305, -235, 30),
             Paint::Linear({0, -235}, {0, -300}, {{0, Shade(leather, 0.15F)}, {1, Shade(leather, -0.2F)}}));
      l.Fill(Path::RoundRect(side < 0 ? -285 : 235, -250, side < 0 ? -235 : 285, -238, 6),
             WithAlpha(Shade(leather, 0.45F), 0.7F), 1, Blend::Atop);
    }
    // The backrest comes after the column and the armrests and covers the places where they join
    // it.
    l.Fill(Path::RoundRect(-215, -330, 215, 20, 80),
           Paint::Linear({-215, 0}, {215, 0},
                         {{0, Shade(leather, -0.15F)}, {0.35F, Shade(leather, 0.12F)}, {1, Shade(leather, -0.22F)}}));
    // Tufted panel with piping.
    l.Fill(Path::RoundRect(-175, -300, 175, -10, 60).Outline(4), WithAlpha(Shade(leather, 0.35F), 0.8F));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Nine buttons at x -110, 0 and 110 and y -240, -160 and -80, which keeps them inside the
        // piped panel. The small light dot gives each one some depth.
        const Vec2 b{-110.0F + 110.0F * static_cast<float>(i), -240.0F + 80.0F * static_cast<float>(j)};
        l.Fill(Path::Circle(b, 6), Shade(leather, -0.3F));
        l.Fill(Path::Circle(b + Vec2{-1.5F, 1.5F}, 2.5F), Shade(leather, 0.3F));
      }
    }
    l.Fill(Path::Ellipse({-120, -40}, 40, 14, 0.2F), WithAlpha(Hex(0xFFFFFF), 0.28F), 1, Blend::Atop);
  });
}

// The same curve as the Heart in Accessories.cpp, kept as a separate copy, so a change to one does
// not reach the other.
Path Heart(Vec2 c, float s) {
  Path h;
  h.MoveTo({c.x, c.y - s})
      .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
      .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
  return h;
}

// Ten corners, alternately at r and r * inner, with the first pointing straight up. For r = 12 and
// inner = 0.45 the inner corners lie at 5.4.
Path StarShape(Vec2 c, float r, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float rr = i % 2 == 0 ? r : r * inner;
    pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  return Path::Polygon(pts);
}

// The print on the cape, painted onto what is already drawn.
void CapePrint(Canvas& l, Pattern pattern, Color cape) {
  const Color white = WithAlpha(Hex(0xFFFFFF), 0.75F);
  // Calls mark for 66 places: six rows of eleven, each second row shifted by half a step, going
  // down from y -70. The counter runs on from row to row, which lets a mark vary by its number.
  // The outer places lie beyond the cape's edge, and Atop keeps their marks from showing there.
  auto grid = [&](float dx, float dy, const std::function<void(Vec2, int)>& mark) {
    int n = 0;
    for (int row = 0; row < 6; ++row) {
      for (int col = -5; col <= 5; ++col) {
        const float x = static_cast<float>(col) * dx + (row % 2 ? dx / 2 : 0.0F);
        const float y = -70.0F - static_cast<float>(row) * dy;
        mark({x, y}, n++);
      }
    }
  };
  switch (pattern) {
    case Pattern::Dots:
      // The dots have their own loops with the same staggered layout, 46 apart across and 60 down,
      // so the last row is at y -370.
      for (int row = 0; row < 6; ++row) {
        for (int col = -5; col <= 5; ++col) {
          const float x = static_cast<float>(col) * 46.0F + (row % 2 ? 23.0F : 0.0F);
          const float y = -70.0F - static_cast<float>(row) * 60.0F;
          l.Fill(Path::Circle({x, y}, 8), white, 1, Blend::Atop);
        }
      }
      break;
    case Pattern::Stripes:
      for (int i = -6; i <= 6; ++i) {
        // The stripes spread with the cape. One that starts at x 240 by the neck ends at about 269
        // at the hem, and its width grows from 18 to 20.
        const float x = static_cast<float>(i) * 40.0F;
        l.Fill(Path::Polygon({{x - 9, 0}, {x + 9, 0}, {x * 1.12F + 10, -440}, {x * 1.12F - 10, -440}}),
               WithAlpha(Hex(0xFFFFFF), 0.55F), 1, Blend::Atop);
      }
      break;
    case Pattern::Hearts:
      grid(52, 62, [&](Vec2 p, int) { l.Fill(Heart(p, 10), white, 1, Blend::Atop); });
      break;
    case Pattern::Stars:
      // Each third star is a large one. A row has eleven places, which three does not divide, so
      // the large stars move along from row to row instead of standing in columns.
      grid(52, 62, [&](Vec2 p, int n) {
        l.Fill(StarShape(p, n % 3 == 0 ? 12.0F : 9.0F, 0.45F), WithAlpha(Hex(0xFFF3B0), 0.85F), 1, Blend::Atop);
      });
      break;
    case Pattern::Checks:
      // Gingham: translucent bands both ways.
      for (int i = -6; i <= 6; ++i) {
        // Bands 22 wide at steps of 44 leave gaps as wide as themselves. Where an upright and a
        // level band cross, two coats of 0.35 add up to about 0.58 white, and that makes the
        // darker and lighter checks.
        const float x = static_cast<float>(i) * 44.0F;
        l.Fill(Path::RoundRect(x - 11, -440, x + 11, 20, 0), WithAlpha(Hex(0xFFFFFF), 0.35F), 1, Blend::Atop);
      }
      for (int j = 0; j < 11; ++j) {
        const float y = -40.0F - static_cast<float>(j) * 44.0F;
        l.Fill(Path::RoundRect(-240, y - 11, 240, y + 11, 0), WithAlpha(Hex(0xFFFFFF), 0.35F), 1, Blend::Atop);
      }
      break;
    case Pattern::Flowers:
      grid(56, 64, [&](Vec2 p, int n) {
        for (int k = 0; k < 5; ++k) {
          // The petals turn 0.4 radians further with each flower, so the print does not look
          // stamped. The centre is a darker shade of the cape's own colour and so suits any cape.
          const float a = static_cast<float>(k) * 2 * kPi / 5 + static_cast<float>(n) * 0.4F;
          l.Fill(Path::Circle(p + Vec2{7 * std::cos(a), 7 * std::sin(a)}, 5.5F), white, 1, Blend::Atop);
        }
        l.Fill(Path::Circle(p, 4), Shade(cape, -0.3F), 1, Blend::Atop);
      });
      break;
  }
}

// The cape, its print, the folds and the highlight go down in that order, and the collar covers
// the neckline last. The print and folds are blended Atop, so the cape has to be filled before
// them.
void DrawBody(Canvas& c, const Look& look) {
  const Color cape = Hex(look.cape), skin = Hex(look.skin);
  Outlined(c, kOutline, OutlineOf(cape), [&](Canvas& l) {
    Path shape;
    // Runs from the left of the neck over the shoulder to the hem, then back up as a mirror image.
    // The hem is at y -440, and the canvas made for it has 445 pixels below the origin, so a
    // longer cape needs a larger canvas.
    shape.MoveTo({-60, 0})
        .CubicTo({-120, -8}, {-178, -28}, {-196, -80})
        .CubicTo({-214, -140}, {-222, -300}, {-232, -440})
        .LineTo({232, -440})
        .CubicTo({222, -300}, {214, -140}, {196, -80})
        .CubicTo({178, -28}, {120, -8}, {60, 0});
    l.Fill(shape, Paint::Linear(
                      {-230, 0}, {230, 0},
                      {{0, Shade(cape, -0.12F)}, {0.3F, Shade(cape, 0.12F)}, {0.7F, cape}, {1, Shade(cape, -0.2F)}}));
    // The cape's print and soft folds.
    CapePrint(l, look.clothes.pattern, cape);
    // Each fold widens from 3 to 14 pixels on its way down. They follow the print, so the pattern
    // is shaded along with the cloth.
    for (float x : {-120.0F, -40.0F, 60.0F, 140.0F}) {
      l.Fill(Path::Curve({x, -110}, {x - 6, -200}, {x + 10, -300}, {x + 4, -440}, 3, 14),
             WithAlpha(Shade(cape, -0.35F), 0.35F), 1, Blend::Atop);
    }
    l.Fill(Path::Ellipse({-110, -60}, 70, 26, 0.35F), WithAlpha(Hex(0xFFFFFF), 0.22F), 1, Blend::Atop);
    // The collar band round the neck.
    Path collar;
    collar.MoveTo({-70, 6})
        .CubicTo({-40, -22}, {40, -22}, {70, 6})
        .CubicTo({78, -10}, {72, -30}, {60, -36})
        .CubicTo({30, -60}, {-30, -60}, {-60, -36})
        .CubicTo({-72, -30}, {-78, -10}, {-70, 6});
    const Clothes& cl = look.clothes;
    l.Fill(collar, Paint::Linear({0, 0}, {0, -60}, {{0, Hex(cl.collar)}, {1, Hex(cl.collarShade)}}));
    // The collar gets its own thin line in the cape's outline colour, since it lies inside the
    // cape and would otherwise have no edge.
    l.Fill(collar.Outline(2.5F), OutlineOf(cape));
    l.Fill(Path::Circle({0, -46}, 7), Hex(cl.button));
    l.Fill(Path::Circle({-2, -44}, 2.5F), Hex(0xFFFFFF));
    (void)skin;
  });
}

// The neck is longer than what shows. AddCharacter gives it order 2, below the body's 3 and the
// head's 4, so its ends are tucked under both. The wide dark ellipse near the top is the chin's
// shadow.
void DrawNeck(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  Outlined(c, kOutline, OutlineOf(skin), [&](Canvas& l) {
    l.Fill(Path::RoundRect(-32, -70, 32, 60, 20), skin);
    l.Fill(Path::Ellipse({0, 50}, 46, 34), WithAlpha(Shade(skin, -0.35F), 0.55F), 1, Blend::Atop);
    l.Fill(Path::RoundRect(-32, -70, -18, 40, 8), WithAlpha(Shade(skin, -0.2F), 0.4F), 1, Blend::Atop);
  });
}

// ---- head and face ----

void DrawHead(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  const FaceShape& f = look.face;
  Outlined(c, kOutline, OutlineOf(skin), [&](Canvas& l) {
    // The ears come before the head, which then covers their inner halves. With an ear centre at x
    // 102 and a half width of 18, about 16 pixels stick out beyond a skull of 104. Multiplying the
    // tilt by the side mirrors it as well.
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::Ellipse({side * f.earX, f.earY}, 18, 26, side * 0.15F), Shade(skin, -0.05F));
      l.Fill(Path::Ellipse({side * (f.earX + 2), f.earY - 2}, 8, 14, side * 0.15F),
             WithAlpha(Shade(skin, -0.3F), 0.6F));
    }
    Path head = HeadShape(f);
    // The gradient's bright centre is moved up and left to (-30, 40), the side from which the hair
    // and the chair's buttons are lit too.
    l.Fill(head, Paint::Radial({-30, 40}, 170, {{0, Shade(skin, 0.18F)}, {0.6F, skin}, {1, Shade(skin, -0.12F)}}));
    // Soft jaw shadow and cheek blush.
    l.Fill(head,
           Paint::Linear({0, -40}, {0, -125},
                         {{0, WithAlpha(Shade(skin, -0.2F), 0)}, {1, WithAlpha(Shade(skin, -0.2F), 0.35F)}}),
           1, Blend::Atop);
    // The blush fades to no colour at its rim, so the ellipse leaves no visible edge on the skin.
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::Ellipse({side * f.cheek.x, f.cheek.y}, 26, 15),
             Paint::Radial({side * f.cheek.x, f.cheek.y}, 26,
                           {{0, WithAlpha(Hex(0xFF8FA3), 0.55F)}, {1, WithAlpha(Hex(0xFF8FA3), 0)}}, 0.6F),
             1, Blend::Atop);
    }
    if (f.freckles) {
      // A sprinkle of freckles over the nose and both cheeks.
      const Vec2 spots[] = {{16, -36}, {24, -44}, {34, -38}, {44, -47}, {52, -40}, {30, -52}, {60, -50}};
      // Seven spots are mirrored to the other cheek, which makes fourteen. Their places are fixed
      // and do not follow the client's cheek position.
      for (float side : {-1.0F, 1.0F}) {
        for (const Vec2& s : spots)
          l.Fill(Path::Circle({side * s.x, s.y}, 2.2F), WithAlpha(Shade(skin, -0.45F), 0.55F), 1, Blend::Atop);
      }
    }
  });
}

// The order is part of the contract with AddCharacter, which casts a loop index to this type and
// takes the sprite's name from a list in the same order. Blink has to stay last, because the first
// four become the expressions.
enum class Face { Neutral, Concentrate, Delighted, Alarmed, Blink };

void Brow(Canvas& c, const Look& look, float side, float lift, float tilt) {
  // tilt > 0 raises the inner end (worried), < 0 lowers it (focused).
  const FaceShape& f = look.face;
  // The outer end moves against the tilt by 0.4 of it, so the brow seems to turn and not just
  // slide. For the alarmed face, lift 11 and tilt 6 raise the inner end by 17, the middle by 11
  // and the outer end by 8.6.
  const Vec2 inner{side * f.browInner.x, f.browInner.y + lift + tilt};
  const Vec2 outer{side * f.browOuter.x, f.browOuter.y + lift - tilt * 0.4F};
  const Vec2 mid{side * f.browMid.x, f.browMid.y + lift};
  // The middle point is not on the brow itself. It just pulls the two control points, and the
  // small upward shifts of 3 and 2 add a bit more arch.
  auto pts = SampleBezier(inner, Lerp(inner, mid, 0.6F) + Vec2{0, 3}, Lerp(mid, outer, 0.4F) + Vec2{0, 2}, outer, 16);
  c.Fill(Path::Stroke(pts, Swell(pts.size(), f.browEnds, f.browWidth)), Hex(look.brows));
}

void Mouth(Canvas& c, const Look& look, Face f) {
  const Color lip = Hex(look.lips), ink = Shade(lip, -0.55F);
  // Mouth shapes are drawn for a width of 1 at y 0 and mapped onto this face.
  const float mw = look.face.mouthWidth, my = look.face.mouthY;
  // Widths are scaled but heights are only shifted: with a mouth width of 0.8 and a shift of 4,
  // (-20, -70) becomes (-16, -66). Ellipse radii do not pass through here, so the calls below
  // multiply the x radius by mw themselves.
  auto M = [&](float x, float y) { return Vec2{x * mw, y + my}; };
  switch (f) {
    case Face::Neutral:
    // A blink keeps the neutral mouth, so nothing but the eyes seems to move when the two faces
    // are swapped.
    case Face::Blink: {
      auto pts = SampleBezier(M(-20, -70), M(-10, -80), M(10, -80), M(20, -70), 16);
      c.Fill(Path::Stroke(pts, Swell(pts.size(), 3, 5)), ink);
      c.Fill(Path::Ellipse(M(0, -83), 9 * mw, 3), WithAlpha(lip, 0.5F));
      // Zero leaves just the thin line. At 1 the lower lip's half height grows to 3 + 4 = 7 and
      // the upper stroke to 3 wide; at 0.4 they are 4.6 and 2.4.
      if (look.face.lipFullness > 0) {
        // Fuller lips: a soft lower lip and a hint of the upper one round the line.
        const float full = look.face.lipFullness;
        c.Fill(Path::Ellipse(M(0, -84), 14 * mw, 3 + 4 * full), WithAlpha(lip, 0.55F));
        c.Fill(Path::Ellipse(M(-3, -86), 5 * mw, 1.5F + full), WithAlpha(Hex(0xFFFFFF), 0.35F));
        c.Fill(Path::Stroke(SampleBezier(M(-12, -73), M(-5, -70 - full), M(5, -70 - full), M(12, -73), 10), 2 + full),
               WithAlpha(lip, 0.45F));
      }
      break;
    }
    case Face::Concentrate: {
      auto pts = SampleBezier(M(-16, -74), M(-6, -70), M(4, -76), M(14, -72), 12);
      // The tip of the tongue comes first and the mouth line last, so the tongue seems to come out
      // from under the lip at the corner.
      c.Fill(Path::Ellipse(M(15, -78), 7 * mw, 8, -0.4F), Hex(0xF06F8E));
      c.Fill(Path::Ellipse(M(15, -78), 7 * mw, 8, -0.4F).Outline(2), ink);
      c.Fill(Path::Stroke({M(15, -73), M(16, -80)}, 1.5F), WithAlpha(ink, 0.5F));
      c.Fill(Path::Stroke(pts, Swell(pts.size(), 3, 4.5F)), ink);
      break;
    }
    case Face::Delighted: {
      Path m;
      m.MoveTo(M(-28, -64))
          .CubicTo(M(-10, -70), M(10, -70), M(28, -64))
          .CubicTo(M(24, -90), M(12, -100), M(0, -100))
          .CubicTo(M(-12, -100), M(-24, -90), M(-28, -64));
      c.Fill(m, Hex(0x8E2D4A));
      c.Fill(Path::Ellipse(M(0, -95), 15 * mw, 9), Hex(0xF27A98), 1, Blend::Atop);
      // The teeth begin at y -60, above the mouth's corners at -64. Atop paints on what is already
      // there, so the part that sticks out vanishes. This relies on a layer that is empty around
      // the mouth.
      c.Fill(Path::Polygon({M(-24, -60), M(24, -60), M(22, -71), M(-22, -71)}), Hex(0xFFFFFF), 1, Blend::Atop);
      // The outline comes last and covers the edges of the tongue and teeth.
      c.Fill(m.Outline(3.5F), ink);
      break;
    }
    case Face::Alarmed: {
      Path o = Path::Ellipse(M(0, -80), 10 * mw, 13);
      c.Fill(o, Hex(0x8E2D4A));
      c.Fill(Path::Ellipse(M(0, -87), 7 * mw, 5), Hex(0xF27A98), 1, Blend::Atop);
      c.Fill(o.Outline(3.5F), ink);
      break;
    }
  }
}

void DrawFace(Canvas& c, const Look& look, Face f) {
  // The face is put together on an empty layer with the target's transform and laid down in one
  // go. Parts blended Atop, such as tongue and teeth, then depend on the mouth alone and not on
  // what the target holds.
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  const float lift = f == Face::Delighted ? 9 : f == Face::Alarmed ? 11 : 0;
  const float tilt = f == Face::Alarmed ? 6 : f == Face::Concentrate ? -5 : 0;
  // When she concentrates, the brow on the viewer's right is 6 pixels higher than the other. With
  // the tilt of -5 its inner end moves up by 1 and its outer end by 8.
  for (float side : {-1.0F, 1.0F}) Brow(l, look, side, lift + (f == Face::Concentrate && side > 0 ? 6 : 0), tilt);
  const FaceShape& shape = look.face;
  const Color skin = Hex(look.skin);
  // Noses are drawn at fixed places and sizes, unlike the eyes, brows and mouth, which follow the
  // face's measures. A very different skull would need a new shape here.
  switch (shape.nose) {
    case FaceShape::Nose::Soft: {
      // A soft shadow curve with a tiny glint.
      auto nose = SampleBezier({-7, -40}, {-3, -46}, {3, -46}, {7, -40}, 10);
      l.Fill(Path::Stroke(nose, Swell(nose.size(), 2, 3.5F)), Shade(skin, -0.4F));
      l.Fill(Path::Circle({-2, -33}, 3), WithAlpha(Hex(0xFFFFFF), 0.6F));
      break;
    }
    case FaceShape::Nose::Button: {
      // A small round button nose: a soft ball with two nostril dots.
      l.Fill(Path::Ellipse({0, -38}, 9, 7), WithAlpha(Shade(skin, -0.25F), 0.45F));
      for (float side : {-1.0F, 1.0F}) l.Fill(Path::Circle({side * 4.5F, -41}, 2), Shade(skin, -0.45F));
      l.Fill(Path::Circle({-3, -34}, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.65F));
      break;
    }
    case FaceShape::Nose::Long: {
      // A longer nose: the bridge's side shadow ending in a little hook.
      auto bridge = SampleBezier({-5, -18}, {-8, -28}, {-10, -36}, {-6, -44}, 12);
      l.Fill(Path::Stroke(bridge, Swell(bridge.size(), 0.8F, 2.4F)), WithAlpha(Shade(skin, -0.35F), 0.7F));
      auto tip = SampleBezier({-8, -44}, {-3, -49}, {4, -49}, {8, -43}, 10);
      l.Fill(Path::Stroke(tip, Swell(tip.size(), 2, 3.5F)), Shade(skin, -0.4F));
      l.Fill(Path::Circle({1, -38}, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.6F));
      break;
    }
  }
  Mouth(l, look, f);
  if (f == Face::Delighted) {
    for (float side : {-1.0F, 1.0F}) {
      // A second blush over the one already on the head sprite deepens the colour for this
      // expression. The three short strokes sit 8 pixels apart and slant inwards as they go down.
      l.Fill(Path::Ellipse({side * (shape.cheek.x + 2), shape.cheek.y - 2}, 24, 13), WithAlpha(Hex(0xFF7B95), 0.45F));
      for (int i = 0; i < 3; ++i) {
        l.Fill(Path::Stroke({{side * (shape.cheek.x - 8 + 8.0F * static_cast<float>(i)), shape.cheek.y + 2},
                             {side * (shape.cheek.x - 12 + 8.0F * static_cast<float>(i)), shape.cheek.y - 6}},
                            2.5F),
               WithAlpha(Hex(0xE0506F), 0.6F));
      }
    }
  }
  if (f == Face::Alarmed) {
    Path drop;
    // The sweat drop is on one side only, at the viewer's right temple, at a fixed place for each
    // client. It runs from its tip at y 72 to its round bottom at y 25.
    drop.MoveTo({88, 72})
        .CubicTo({96, 56}, {104, 48}, {104, 40})
        .CubicTo({104, 30}, {96, 25}, {88, 25})
        .CubicTo({80, 25}, {72, 30}, {72, 40})
        .CubicTo({72, 48}, {80, 56}, {88, 72});
    l.Fill(drop, Paint::Linear({88, 72}, {88, 25}, {{0, Hex(0xCDEBFF)}, {1, Hex(0x7CC3F5)}}));
    l.Fill(drop.Outline(2.5F), Hex(0x3C7DB8));
    l.Fill(Path::Ellipse({82, 36}, 3, 5, 0.3F), Hex(0xFFFFFF));
  }
  if (f == Face::Blink) {
    for (float side : {-1.0F, 1.0F}) {
      // The closed lid uses the same four points as the line in DrawEyelid, moved to the eye's
      // place. Change both together, or the blink face and the eyelid sprite will close at
      // different heights.
      const float rx = shape.eyeRx;
      const Vec2 e{side * shape.eye.x, shape.eye.y};
      auto lid =
          SampleBezier(e + Vec2{-rx, 2}, e + Vec2{-rx * 0.5F, -10}, e + Vec2{rx * 0.5F, -10}, e + Vec2{rx, 2}, 16);
      l.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 5.5F)), kInk);
      // The flick starts where the lid line ends on the outer side, so it follows the eye's width
      // and stands in for the lashes.
      const Vec2 o = e + Vec2{side * rx, 2};
      l.Fill(Path::Curve(o, o + Vec2{side * 6, 0}, o + Vec2{side * 10, 3}, o + Vec2{side * 13, 8}, 3, 0.8F), kInk);
    }
  }
  c.DrawLayer(l);
}

void DrawEyeWhite(Canvas& c, const FaceShape& f) {
  const float rx = f.eyeRx, ry = f.eyeRy;
  Path white = Path::Ellipse({0, 0}, rx, ry);
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  l.Fill(white, Paint::Linear({0, ry}, {0, -ry}, {{0, Hex(0xE7DDF2)}, {0.45F, Hex(0xFFFFFF)}, {1, Hex(0xF6F1FA)}}));
  l.Fill(white.Outline(2), Hex(0xB9A3C4));
  // The upper lid line stays on in every expression, so the eye looks finished without lashes.
  auto lid = Arc({0, 0}, rx + 0.5F, ry + 0.5F, kPi * 0.97F, kPi * 0.03F, 28);
  // The line runs clockwise across the upper half and stops about 5 degrees above the corners. It
  // is thickest at the top, 6 pixels, and lies half a pixel outside the white, so it covers that
  // edge.
  l.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 6)), kInk);
  c.DrawLayer(l);
}

void DrawPupil(Canvas& c, const Look& look) {
  const Color iris = Hex(look.eyes);
  // The details were drawn for an iris of 15. With 16, k is 1.067 and the black centre's radius
  // grows from 7 to about 7.5. The rim line keeps its width of 2.2 at each size.
  const float r = look.face.irisR, k = r / 15;  // details scale with the iris
  c.Fill(Path::Circle({0, 0}, r),
         Paint::Radial({0, -4 * k}, r + 3, {{0, Shade(iris, 0.35F)}, {0.6F, iris}, {1, Shade(iris, -0.45F)}}));
  c.Fill(Path::Circle({0, 0}, r).Outline(2.2F), Shade(iris, -0.6F));
  c.Fill(Path::Circle({0, 0}, 7 * k), Hex(0x2A1A2E));
  c.Fill(Path::Ellipse({-5 * k, 6 * k}, 5 * k, 4.5F * k), Hex(0xFFFFFF));
  c.Fill(Path::Circle({5 * k, -6 * k}, 2.2F * k), WithAlpha(Hex(0xFFFFFF), 0.85F));
}

void DrawEyelid(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  const float rx = look.face.eyeRx, ry = look.face.eyeRy;
  // The skin reaches 4 pixels past the eye white. The lid line under it extends about 3.5 at its
  // thickest, so the closed lid hides it.
  c.Fill(Path::Ellipse({0, 0}, rx + 4, ry + 4),
         Paint::Linear({0, ry}, {0, -ry}, {{0, Shade(skin, -0.08F)}, {1, skin}}));
  auto lid = SampleBezier({-rx, 2}, {-rx * 0.5F, -10}, {rx * 0.5F, -10}, {rx, 2}, 16);
  c.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 5.5F)), kInk);
}

void DrawLash(Canvas& c, float side, float scale) {
  // Three flicks fanning out from the lid's outer end (side -1: the left eye).
  const float angles[3] = {0.35F, 0.8F, 1.25F};
  const float lengths[3] = {20 * scale, 22 * scale, 17 * scale};
  for (int i = 0; i < 3; ++i) {
    const Vec2 d{side * std::cos(angles[i]), std::sin(angles[i])};
    // Each root lies 3 pixels further towards the nose and 1 lower than the last, so the flicks do
    // not spring from a single point.
    const Vec2 b = Vec2{-side * 3.0F * static_cast<float>(i), -static_cast<float>(i)} + Vec2{0, 0};
    const Vec2 tip = b + d * lengths[i];
    // The second control point lies 5 below the tip and the end 2 above and outside it, which
    // curls the lash upwards while it thins from 5.5 to 1.
    c.Fill(Path::Curve(b, b + d * (lengths[i] * 0.4F), tip - Vec2{0, 5}, tip + Vec2{side * 2, 2}, 5.5F, 1.0F), kInk);
  }
}

// ---- hair pieces that belong to the head ----

void BackHairStrands(Canvas& l, Color line, std::initializer_list<float> xs, float y0, float y1) {
  // The strand bows outwards and comes back in: x 100 passes by way of 105 and 102 to 98. Because
  // x is multiplied, strands left and right of the middle mirror each other. Atop keeps them on
  // the hair.
  for (float x : xs) {
    l.Fill(Path::Curve({x, y0}, {x * 1.05F, Lerp({0, y0}, {0, y1}, 0.33F).y},
                       {x * 1.02F, Lerp({0, y0}, {0, y1}, 0.66F).y}, {x * 0.98F, y1}, 1.5F, 2.5F),
           WithAlpha(line, 0.4F), 1, Blend::Atop);
  }
}

// A cloud of overlapping puffs along an ellipse: curly volume.
Path Puffs(Vec2 centre, float rx, float ry, int count, float puff, float a0, float a1) {
  Path p = Path::Ellipse(centre, rx, ry);
  for (int i = 0; i <= count; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count);
    // The factor runs between 0.85 and 1.15 in a mixed order that repeats after five puffs. It
    // looks irregular but comes out the same on each run; a puff of 34 varies from 28.9 to 39.1.
    const float r = puff * (0.85F + 0.3F * static_cast<float>((i * 7) % 5) / 4.0F);
    p.Add(Path::Circle({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)}, r));
  }
  return p;
}

// The gradient is tied to heights on the head, not to the shape it fills. Puffs added later at a
// cut therefore get the tone the hair around them has at that height.
Paint BackHairFill(Color hair) {
  return Paint::Linear({0, 146}, {0, -228}, {{0, Shade(hair, -0.2F)}, {1, Shade(hair, -0.4F)}});
}

// The back hair's shape with its strands, before its outline.
void BackHairShape(Canvas& l, Color hair, BackStyle style) {
  const Color line = OutlineOf(hair);
  // No outline is drawn here, so that DrawBackHairCut can trim the shape first and have the
  // outline follow the new edge.
  const Paint fill = BackHairFill(hair);
  {
    switch (style) {
      case BackStyle::Long: {
        // Rounded mass with soft bulges at the cheeks and wavy tips at the bottom.
        Path p;
        // Goes clockwise from the crown, with three soft tips along the bottom. The lowest control
        // points are at y -240, and the canvas for this style ends 245 below the head's centre.
        p.MoveTo({0, 148})
            .CubicTo({86, 148}, {146, 96}, {148, 14})
            .CubicTo({150, -60}, {158, -140}, {140, -212})
            .CubicTo({128, -232}, {104, -236}, {92, -222})
            .CubicTo({80, -240}, {54, -238}, {44, -218})
            .CubicTo({20, -230}, {-20, -230}, {-44, -218})
            .CubicTo({-54, -238}, {-80, -240}, {-92, -222})
            .CubicTo({-104, -236}, {-128, -232}, {-140, -212})
            .CubicTo({-158, -140}, {-150, -60}, {-148, 14})
            .CubicTo({-146, 96}, {-86, 148}, {0, 148});
        l.Fill(p, fill);
        for (float x : {-120.0F, -95.0F, 95.0F, 120.0F}) {
          l.Fill(Path::Curve({x, 40}, {x * 1.05F, -40}, {x * 1.02F, -120}, {x * 0.98F, -200}, 1.5F, 2.5F),
                 WithAlpha(line, 0.4F), 1, Blend::Atop);
        }
        break;
      }
      case BackStyle::Bob: {
        // A rounded bob cut bluntly at the jaw, curving in a little at the ends.
        Path p;
        // The same upper part as the long style, but the ends turn in at about y -130.
        // BackHairCutLines gives this style its own lines, because the usual first line at -150
        // would lie below the hair.
        p.MoveTo({0, 146})
            .CubicTo({88, 146}, {144, 96}, {146, 16})
            .CubicTo({148, -40}, {150, -84}, {140, -112})
            .CubicTo({132, -128}, {110, -130}, {96, -124})
            .CubicTo({40, -132}, {-40, -132}, {-96, -124})
            .CubicTo({-110, -130}, {-132, -128}, {-140, -112})
            .CubicTo({-150, -84}, {-148, -40}, {-146, 16})
            .CubicTo({-144, 96}, {-88, 146}, {0, 146});
        l.Fill(p, fill);
        BackHairStrands(l, line, {-122.0F, -98.0F, 98.0F, 122.0F}, 40, -110);
        break;
      }
      case BackStyle::Cloud: {
        // Big curly volume: a cloud of puffs round the head, down past the shoulders.
        l.Fill(Puffs({0, -20}, 150, 150, 18, 34, -kPi * 0.05F, kPi * 1.05F), fill);
        // The second cloud covers the lower half, from the left end round to the right. Its lowest
        // puffs reach about y -234, within the 250 pixels this style's canvas has below the head.
        l.Fill(Puffs({0, -120}, 140, 80, 10, 30, kPi * 1.0F, kPi * 2.0F), fill);
        for (int i = 0; i < 14; ++i) {
          const float a = kPi * (-0.1F + 1.2F * static_cast<float>(i) / 13.0F);
          const Vec2 at{130 * std::cos(a), -20 + 130 * std::sin(a)};
          // From 0.2 to 4.6 radians is about 250 degrees, so each curl stays an open loop.
          auto curl = Arc(at, 12, 10, 0.2F, 4.6F, 12);
          l.Fill(Path::Stroke(curl, 2), WithAlpha(line, 0.35F), 1, Blend::Atop);
        }
        break;
      }
      case BackStyle::Pigtails: {
        // The hair behind the head, gathered at the nape, and the two bunches that
        // hang from the hair ties (their ringlets are the locks in front).
        l.Fill(Path::Ellipse({0, 20}, 140, 124), fill);
        // Both bunches begin at the side next to the head and run round the bottom: angles from pi
        // to 2 pi on the right, from 0 to minus pi on the left. The puff sizes then mirror each
        // other too. The added ellipse fills the space up to the hair tie.
        for (float side : {-1.0F, 1.0F}) {
          Path bunch =
              Puffs({side * 140, -50}, 34, 96, 9, 22, kPi * 0.5F + side * kPi * 0.5F, kPi * 0.5F + side * kPi * 1.5F);
          bunch.Add(Path::Ellipse({side * 128, 40}, 30, 34));
          l.Fill(bunch, fill);
        }
        BackHairStrands(l, line, {-96.0F, 96.0F}, 60, -60);
        break;
      }
      case BackStyle::Sleek: {
        // Long and straight, cut in a soft V below the shoulders.
        Path p;
        // The lowest point is the middle, at y -258, with the sides ending at -236. This is the
        // longest of the styles, which is why its canvas reaches 275 below the head.
        p.MoveTo({0, 148})
            .CubicTo({84, 148}, {142, 98}, {144, 14})
            .CubicTo({146, -70}, {146, -170}, {136, -236})
            .CubicTo({100, -244}, {40, -252}, {0, -258})
            .CubicTo({-40, -252}, {-100, -244}, {-136, -236})
            .CubicTo({-146, -170}, {-146, -70}, {-144, 14})
            .CubicTo({-142, 98}, {-84, 148}, {0, 148});
        l.Fill(p, fill);
        BackHairStrands(l, line, {-124.0F, -104.0F, -60.0F, 60.0F, 104.0F, 124.0F}, 40, -236);
        break;
      }
    }
  }
}

void DrawBackHair(Canvas& c, Color hair, BackStyle style) {
  Outlined(c, kOutline, OutlineOf(hair), [&](Canvas& l) { BackHairShape(l, hair, style); });
}

// Where each cut of the scissors leaves the back hair: its lowest line in head-local
// pixels, shoulder, chin and ear length (the start length is the style's own). A bob
// already ends at the jaw: its first cut is at the chin, where the scissors taken across
// there leave its locks, so that the first cut shows.
std::vector<float> BackHairCutLines(BackStyle style) {
  // The values rise from longest to shortest, because AddCharacter uses entry n - 1 for cut n and
  // the uncut hair for cut 0. The number of entries decides how many cuts are drawn, so a further
  // length needs no other change in this file's loops.
  if (style == BackStyle::Bob) return {-80, -58, -38};
  if (style == BackStyle::Pigtails) return {-120, -84, -54};
  return {-150, -104, -62};
}

// The stretches of a row (head-local y) where the layer has hair, in head-local x.
std::vector<std::pair<float, float>> HairRuns(const Canvas& l, Vec2 pivot, float y) {
  std::vector<std::pair<float, float>> runs;
  // Pixels are read straight from the canvas, so the pivot is added by hand. With the pivot at
  // 245, height -148 is row 97. A row outside the canvas gives no stretches.
  const int row = static_cast<int>(pivot.y + y);
  if (row < 0 || row >= l.H()) return runs;
  int start = -1;
  // Goes one step past the last column and counts that as empty, so a stretch that touches the
  // right edge is closed as well. The width test comes first and keeps Px within the canvas.
  for (int x = 0; x <= l.W(); ++x) {
    const bool hair = x < l.W() && l.Px(x, row)[3] > 0.5F;
    if (hair && start < 0) start = x;
    if (!hair && start >= 0) {
      runs.emplace_back(static_cast<float>(start) - pivot.x, static_cast<float>(x) - pivot.x);
      start = -1;
    }
  }
  return runs;
}

// The back hair as the scissors leave it: everything below `line` (head-local pixels)
// is gone. Straight hair ends in a blunt line whose ends turn under; curls and bunches
// end in a row of puffs.
void DrawBackHairCut(Canvas& c, Color hair, BackStyle style, float line, Vec2 pivot) {
  const Color ink = OutlineOf(hair);
  // Drawing, erasing and shaping the ends happen inside one outlined layer, so the outline runs
  // along the cut edge and not round the old shape.
  Outlined(c, kOutline, ink, [&](Canvas& l) {
    BackHairShape(l, hair, style);
    // Measured 2 pixels above the cut, in hair that stays. Gaps in that row, such as those beside
    // the bunches, give several stretches, and each gets its own finished ends.
    const auto runs = HairRuns(l, pivot, line + 2);
    // The area is far larger than the canvases used here, so everything below the line is removed
    // whatever the style's size.
    l.Fill(Path::Polygon({{-1000, line}, {1000, line}, {1000, -1000}, {-1000, -1000}}), Hex(0xFFFFFF), 1, Blend::Erase);
    const bool puffy = style == BackStyle::Cloud || style == BackStyle::Pigtails;
    for (const auto& [a, b] : runs) {
      if (puffy) {
        const float r = std::min(17.0F, (b - a) / 2);
        // Puffs are set about 1.5 radii apart. A stretch of 100 has r = 17, and 66 / 25.5 rounds
        // to 3, so there are 4 puffs at a spacing of 22. There are at least two, even on a narrow
        // stretch.
        const int n = std::max(1, static_cast<int>(std::lround((b - a - 2 * r) / (1.5F * r)))) + 1;
        for (int i = 0; i < n; ++i) {
          const float t = n == 1 ? 0.5F : static_cast<float>(i) / static_cast<float>(n - 1);
          // The first and last puff touch the ends of the stretch without passing them. Each
          // second one sits 3 pixels lower, which makes the edge uneven.
          const Vec2 at{a + r + (b - a - 2 * r) * t, line + 3 - 3 * static_cast<float>(i % 2)};
          l.Fill(Path::Circle(at, r), BackHairFill(hair));
          if (style == BackStyle::Cloud) {
            l.Fill(Path::Stroke(Arc(at, 8, 6, 0.2F, 4.6F, 10), 2), WithAlpha(ink, 0.35F), 1, Blend::Atop);
          }
        }
        continue;
      }
      // Each end of the blunt line curves in, over a quarter circle.
      const float r = std::min(22.0F, (b - a) / 3);
      // 0.5523 is the usual factor for a cubic curve that follows a quarter circle: r = 22 gives
      // handles of about 12. The radius is at most a third of the stretch, so the two rounded
      // corners cannot meet.
      const float k = 0.5523F * r;
      Path left;
      // This is the piece to take away: the corner between the hair's side and the quarter circle.
      // It begins 6 pixels outside the stretch, so the soft edge of the hair goes as well.
      left.MoveTo({a - 6, line})
          .LineTo({a - 6, line + r})
          .LineTo({a, line + r})
          .CubicTo({a, line + r - k}, {a + r - k, line}, {a + r, line})
          .Close();
      Path right;
      right.MoveTo({b + 6, line})
          .LineTo({b + 6, line + r})
          .LineTo({b, line + r})
          .CubicTo({b, line + r - k}, {b - r + k, line}, {b - r, line})
          .Close();
      l.Fill(left, Hex(0xFFFFFF), 1, Blend::Erase);
      l.Fill(right, Hex(0xFFFFFF), 1, Blend::Erase);
    }
  });
}

// Copies the part of a canvas from (x0, y0) that is w x h pixels (origin bottom-left).
Canvas Crop(const Canvas& src, int x0, int y0, int w, int h) {
  // The rectangle must lie inside the source, as nothing is checked. Each pixel is four channels,
  // and the new canvas has no shifted origin, so the caller works out the new pivot.
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::copy_n(src.Px(x0 + x, y0 + y), 4, out.Px(x, y));
  return out;
}

// The canvas of each back-hair style, and its pivot (the head centre).
struct PieceCanvas {
  int w = 0, h = 0;
  Vec2 pivot;
};
// The pivot's height is the room below the head's centre, so it must exceed the style's lowest
// point plus the outline. Pivots here are whole numbers, and AddCharacter relies on that when it
// splits the hair at the pivot's column.
PieceCanvas BackHairCanvas(BackStyle style) {
  switch (style) {
    case BackStyle::Cloud:
      return {400, 420, {200, 250}};
    case BackStyle::Pigtails:
      return {400, 400, {200, 245}};
    case BackStyle::Sleek:
      return {320, 430, {160, 275}};
    default:
      return {320, 400, {160, 245}};
  }
}
PieceCanvas CapCanvas(CapStyle style) {
  // These two need more room. Curls reach up to skullRx + 6 + 23, which is 139 for a skull of 110
  // and more than the 135 of the normal canvas; the hair ties reach about 131 before their
  // outline.
  if (style == CapStyle::Curly || style == CapStyle::Bunches) return {300, 200, {150, 50}};
  return {270, 180, {135, 40}};
}

Path CapShape(const FaceShape& f, CapStyle style) {
  Path p;
  // The crown follows the skull 8 pixels further out, clockwise from just below the left side to
  // the same height on the right. Each hairline below leads back to the first of these points and
  // closes the shape. The placement of hats repeats the 12 and the 8.
  auto top = Arc({0, 12}, f.skullRx + 8, f.skullRy + 8, kPi * 1.06F, -kPi * 0.06F, 64);
  p.MoveTo(top.front());
  for (size_t i = 1; i < top.size(); ++i) p.LineTo(top[i]);
  switch (style) {
    case CapStyle::SidePart:
      // The hairline swoops down to the viewer's right from a deep side part.
      p.CubicTo({104, 30}, {50, 72}, {-8, 80}).CubicTo({-64, 88}, {-104, 40}, top.front());
      break;
    case CapStyle::Bangs:
    case CapStyle::Curly:
      p.CubicTo({104, 46}, {70, 90}, {0, 90}).CubicTo({-70, 90}, {-104, 46}, top.front());
      break;
    default:
      // The smaller y values here leave more forehead showing than with bangs, whose hairline is
      // kept at 90 in the middle.
      p.CubicTo({104, 40}, {70, 86}, {0, 84}).CubicTo({-70, 86}, {-104, 40}, top.front());
      break;
  }
  return p;
}

// The scalloped edge of a curly crown: curls round the skull and along the hairline.
// Filled on its own (its circles wind the other way round from the cap).
Path CurlyCrown(const FaceShape& f) {
  Path p;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * (1.02F - 1.04F * static_cast<float>(i) / 16.0F);
    // The radii repeat as 15, 19 and 23, so large and small curls alternate round the crown.
    const float r = 15.0F + 4.0F * static_cast<float>((i * 7) % 3);
    p.Add(Path::Circle({(f.skullRx + 6) * std::cos(a), 16 + (f.skullRy + 6) * std::sin(a)}, r));
  }
  for (int i = 0; i <= 6; ++i) {
    // Seven equal curls follow the front hairline from left to right and hide the smooth edge of
    // the cap.
    const Vec2 at = Bezier({-100, 46}, {-70, 92}, {70, 92}, {100, 46}, static_cast<float>(i) / 6.0F);
    p.Add(Path::Circle(at + Vec2{0, 2}, 13));
  }
  return p;
}

void DrawHairCap(Canvas& c, Color hair, const FaceShape& f, CapStyle style) {
  const Color line = OutlineOf(hair);
  Outlined(c, kOutline, line, [&](Canvas& l) {
    Path cap = CapShape(f, style);
    const Paint fill =
        Paint::Linear({0, 134}, {0, 0}, {{0, Shade(hair, 0.05F)}, {0.7F, hair}, {1, Shade(hair, -0.25F)}});
    l.Fill(cap, fill);
    // The curls get the cap's own paint, so no seam shows where they overlap it.
    if (style == CapStyle::Curly) l.Fill(CurlyCrown(f), fill);
    if (style == CapStyle::Curly) {
      // Little curl turns all over instead of straight strands.
      for (int i = 0; i < 22; ++i) {
        // Stepping by 5 through 22 places visits each place one time in a scattered order.
        // Together with four distances from 40 to 110 this spreads the curls over the crown
        // without a visible row.
        const float a = kPi * (0.08F + 0.84F * static_cast<float>((i * 5) % 22) / 21.0F);
        const float r = 40.0F + 70.0F * static_cast<float>((i * 3) % 4) / 3.0F;
        const Vec2 at{r * std::cos(a), 12 + r * 1.02F * std::sin(a)};
        auto curl = Arc(at, 9, 7, 0.3F, 4.8F, 10);
        l.Fill(Path::Stroke(curl, 1.8F), WithAlpha(line, 0.4F), 1, Blend::Atop);
      }
    } else {
      // Strands fanning out from the parting.
      const Vec2 part = style == CapStyle::SidePart ? Vec2{-44, 124}
                        : style == CapStyle::Parted ? Vec2{18, 128}
                                                    : Vec2{0, 130};
      // With nine strands the middle one falls straight down. Ten leave that direction free, and
      // there the bunches have their parting line.
      const int strands = style == CapStyle::Bunches ? 10 : 9;
      for (int i = 0; i < strands; ++i) {
        // The fan runs from lower left to lower right, between 1.1 and 1.9 pi. Strands may end
        // beyond the cap, as Atop cuts them off at its edge.
        const float a = kPi * (1.1F + 0.8F * static_cast<float>(i) / static_cast<float>(strands - 1));
        const Vec2 end = part + Vec2{std::cos(a) * 150, std::sin(a) * 110};
        l.Fill(Path::Curve(part, Lerp(part, end, 0.3F) + Vec2{0, 10}, Lerp(part, end, 0.7F), end, 1, 2.2F),
               WithAlpha(line, 0.35F), 1, Blend::Atop);
      }
      if (style == CapStyle::Bunches || style == CapStyle::SidePart) {
        // A visible parting line.
        const Vec2 q = part + Vec2{style == CapStyle::SidePart ? 4.0F : 0.0F, -40};
        l.Fill(Path::Curve(part + Vec2{0, 6}, Lerp(part, q, 0.3F), Lerp(part, q, 0.7F), q, 3, 1),
               WithAlpha(Shade(hair, -0.45F), 0.7F), 1, Blend::Atop);
      }
    }
    // The glossy ring across the crown.
    auto ring = Arc({0, 20}, 92, 88, kPi * 0.86F, kPi * 0.58F, 20);
    // The gloss is a short arc on the upper left, swelling from 2 to 9 and back. It comes after
    // the strands so that they do not cross it.
    l.Fill(Path::Stroke(ring, Swell(ring.size(), 2, 9)), WithAlpha(Shade(hair, 0.6F), 0.8F), 1, Blend::Atop);
  });
  if (style == CapStyle::Bunches) {
    // The hair ties of the bunches, the same whatever the hair colour.
    const Color tie = Hex(0x7DD8B6);
    for (float side : {-1.0F, 1.0F}) {
      // The ties have their own outlined layers, drawn after the finished cap, so they lie on top
      // with an edge in their own colour.
      Outlined(c, kOutline, OutlineOf(tie), [&](Canvas& l) {
        // This point is where the bunches of the Pigtails style are gathered and around which
        // their locks are rooted; moving it means moving those as well.
        const Vec2 at{side * 112, 64};
        for (int i = 0; i < 6; ++i) {
          const float a = static_cast<float>(i) * kPi / 3;
          l.Fill(Path::Circle(at + Vec2{10 * std::cos(a), 10 * std::sin(a)}, 9), Shade(tie, i % 2 ? 0.1F : -0.05F));
        }
        l.Fill(Path::Circle(at, 8), Shade(tie, 0.3F));
        l.Fill(Path::Circle(at + Vec2{-4, 5}, 3), WithAlpha(Hex(0xFFFFFF), 0.8F));
      });
    }
  }
}

// ---- the start hairdo ----

// Roots in head-local pixels, drawn in this order (first is lowest).
std::vector<LockRoot> FirstHairdo() {
  // A row holds the root's x and y, the resting rotation, the length factor and the position
  // value. Right-hand rows mirror the left: 172 becomes -172, and in the fringe 196 becomes 164,
  // which is -196 plus a full turn. The order of the rows becomes the layer number, counted from
  // 1.
  return {
      // Long side locks hanging past the shoulders.
      {-98, -6, 172, 1.12F, 1},
      {98, -6, -172, 1.12F, 1},
      {-104, 24, 168, 1.2F, 0},
      {104, 24, -168, 1.2F, 2},
      {-96, 52, 164, 1.18F, 1},
      {96, 52, -164, 1.18F, 1},
      {-80, 80, 158, 1.1F, 0},
      {80, 80, -158, 1.1F, 2},
      // Crown locks sweeping from the parting down over the sides.
      {-56, 100, 146, 0.62F, 0},
      {66, 98, -146, 0.6F, 2},
      {-28, 112, 132, 0.6F, 0},
      {40, 112, -132, 0.58F, 2},
      {0, 118, 118, 0.52F, 0},
      {22, 120, -120, 0.5F, 2},
      // Fringe.
      {-62, 92, 196, 0.36F, 2},
      {62, 92, 164, 0.36F, 0},
      {-36, 100, 188, 0.36F, 1},
      {36, 100, 172, 0.36F, 1},
      {-10, 104, 182, 0.34F, 2},
      {14, 104, 178, 0.34F, 0},
  };
}

// Stores the sprite and adds its entry to the list, with the place turned from pixels into world
// units. The pivot is a point in the image, while atPx is where that point goes on the character.
void AddPiece(AssetSet& set, nlohmann::json& list, const std::string& name, const std::string& folder, Canvas img,
              Vec2 pivotPx, Vec2 atPx, int order) {
  set.AddSprite(folder, name, std::move(img), pivotPx);
  list.push_back({{"sprite", name}, {"x", atPx.x / kPixelsPerUnit}, {"y", atPx.y / kPixelsPerUnit}, {"order", order}});
}

}  // namespace

// Call this once per asset set: the clients refer to the sprite by name, and a second sprite
// called chair makes AddSprite throw.
void AddChair(AssetSet& set) {
  Canvas c = At(640, 460, {320, 430});
  DrawChair(c);
  set.AddSprite("character", "chair", std::move(c), {320, 430});
}

void AddCharacter(AssetSet& set, const Look& look) {
  const std::string id = Lower(look.name);
  const std::string folder = "character/" + id;
  nlohmann::json pieces = nlohmann::json::array();
  // The entry is filled in place, so keys already written for this client by others are kept. Its
  // pieces are gathered in a separate list and stored towards the end.
  auto& ch = set.Manifest()["characters"][look.name];

  pieces.push_back({{"sprite", "chair"}, {"x", 0}, {"y", 0}, {"order", 0}});
  const FaceShape& f = look.face;
  const PieceCanvas backCanvas = BackHairCanvas(look.back), capCanvas = CapCanvas(look.cap);
  // The level's back hair comes in two halves (the viewer's left and right of the head's
  // centre, each 2 pixels over it) and in every cut, so that each side can be as short as
  // the locks over it: cut 0 is the hair as drawn, then shoulder, chin and ear length.
  // Each is cropped just below the hair, so its sprite ends where the hair does.
  const std::vector<float> cutLines = BackHairCutLines(look.back);
  // One height per cut, in world units from the head's centre. It is filled for the start colour
  // alone, since the colours share one shape and would repeat the values.
  nlohmann::json cutBottoms = nlohmann::json::array();
  // Gives names such as emma_back_left_c1_k. The palette number is added when the sprite is
  // stored, while the manifest keeps the part before it, so the game can add the colour it needs.
  auto cutPrefix = [&](const char* side, std::size_t cut) {
    return id + "_back_" + side + "_c" + std::to_string(cut) + "_k";
  };
  auto addCuts = [&](int k, const Canvas& whole) {
    const Color hair = Hex(kHairPalette[static_cast<size_t>(k)].rgb);
    const int px = static_cast<int>(backCanvas.pivot.x);
    for (std::size_t cut = 0; cut <= cutLines.size(); ++cut) {
      // Cut 0 is a copy of the finished hair. The others are drawn afresh from the style, because
      // a finished image already has its outline and could not be shortened cleanly.
      Canvas img = whole;
      if (cut > 0) {
        img = At(backCanvas.w, backCanvas.h, backCanvas.pivot);
        DrawBackHairCut(img, hair, look.back, cutLines[cut - 1], backCanvas.pivot);
      }
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      img.OpaqueBounds(x0, y0, x1, y1);
      // Leaves one empty row below the hair, unless the hair already touches the bottom of the
      // canvas.
      const int from = std::max(0, y0 - 1);
      const int h = backCanvas.h - from;
      // Cropping removes rows from the bottom, so the pivot moves down by as many: 245 with 90
      // rows gone is 155. The head's centre stays the same point in each cut.
      const float pivotY = backCanvas.pivot.y - static_cast<float>(from);
      set.AddSprite(folder, cutPrefix("left", cut) + std::to_string(k), Crop(img, 0, from, px + 2, h),
                    {static_cast<float>(px), pivotY});
      // For a canvas of 320 with its pivot at 160, each half is 162 wide. The right one starts at
      // column 158, so its pivot is at x 2. The overlap of four columns keeps a gap from showing
      // along the middle.
      set.AddSprite(folder, cutPrefix("right", cut) + std::to_string(k),
                    Crop(img, px - 2, from, backCanvas.w - px + 2, h), {2, pivotY});
      if (k == look.startColour) cutBottoms.push_back((static_cast<float>(y0) - backCanvas.pivot.y) / kPixelsPerUnit);
    }
  };
  {
    Canvas c = At(backCanvas.w, backCanvas.h, backCanvas.pivot);
    DrawBackHair(c, Hex(kHairPalette[static_cast<size_t>(look.startColour)].rgb), look.back);
    // This has to come before the next sprite is added, as that moves the canvas away.
    addCuts(look.startColour, c);
    // Start colour first in the list; the others let the game match a recoloured hairdo.
    set.AddSprite(folder, id + "_back_hair_k" + std::to_string(look.startColour), std::move(c), backCanvas.pivot);
    pieces.push_back({{"sprite", id + "_back_hair_k" + std::to_string(look.startColour)},
                      {"x", kHead.x / 100},
                      {"y", kHead.y / 100},
                      {"order", 1}});
  }
  {
    Canvas c = At(500, 460, {250, 445});
    DrawBody(c, look);
    AddPiece(set, pieces, id + "_body", folder, std::move(c), {250, 445}, {0, 0}, 3);
  }
  {
    Canvas c = At(90, 150, {45, 75});
    DrawNeck(c, look);
    // Raised by 25, the neck spans y -45 to 85 and reaches from behind the collar up under the
    // head.
    AddPiece(set, pieces, id + "_neck", folder, std::move(c), {45, 75}, {0, 25}, 2);
  }
  {
    Canvas c = At(300, 300, {150, 150});
    DrawHead(c, look);
    AddPiece(set, pieces, id + "_head", folder, std::move(c), {150, 150}, kHead, 4);
  }
  // The names follow the order of the Face enum. A new expression needs an entry in both, and the
  // loop's two limits adjusted.
  const char* faceNames[] = {"face_0", "face_1", "face_2", "face_3", "face_blink"};
  nlohmann::json expressions = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    Canvas c = At(300, 300, {150, 150});
    DrawFace(c, look, static_cast<Face>(i));
    set.AddSprite(folder, id + "_" + faceNames[i], std::move(c), {150, 150});
    // The blink face is stored like the others but left out of the expressions; the manifest names
    // it separately as eyeBlink.
    if (i < 4) expressions.push_back(id + "_" + faceNames[i]);
  }
  pieces.push_back({{"sprite", id + "_face_0"}, {"x", kHead.x / 100}, {"y", kHead.y / 100}, {"order", 5}});
  {
    // Sprite sizes follow the eye: the eye white and lid with a margin for their
    // lines, the pupil with room for its rim.
    const int ew = static_cast<int>(2 * (f.eyeRx + 6)), eh = static_cast<int>(2 * (f.eyeRy + 7));
    // For eye radii of 23 the canvas is 58 by 60 with its pivot at (29, 30). The margins of 6 and
    // 7 hold the lid line, which extends about 3.5 past the white.
    Canvas c = At(ew, eh, {f.eyeRx + 6, f.eyeRy + 7});
    DrawEyeWhite(c, f);
    set.AddSprite(folder, id + "_eye_white", std::move(c), {f.eyeRx + 6, f.eyeRy + 7});
    // An iris of 14 gives a square of 34. The margin of 3 covers the part of the rim line that
    // lies outside the iris.
    const int pw = static_cast<int>(2 * (f.irisR + 3));
    Canvas p = At(pw, pw, {f.irisR + 3, f.irisR + 3});
    DrawPupil(p, look);
    set.AddSprite(folder, id + "_pupil", std::move(p), {f.irisR + 3, f.irisR + 3});
    const int lw = static_cast<int>(2 * (f.eyeRx + 8)), lh = static_cast<int>(2 * (f.eyeRy + 9));
    // The lid's margin is 2 wider than the eye white's, because its skin reaches 4 pixels past the
    // eye.
    Canvas lid = At(lw, lh, {f.eyeRx + 8, f.eyeRy + 9});
    DrawEyelid(lid, look);
    set.AddSprite(folder, id + "_eyelid", std::move(lid), {f.eyeRx + 8, f.eyeRy + 9});
    // The two lash canvases mirror each other: the root is 6 pixels from the inner edge, which is
    // x 34 on the left and x 6 on the right, with 34 pixels for the flicks.
    Canvas ll = At(40, 34, {34, 6});
    DrawLash(ll, -1, f.lashLength);
    set.AddSprite(folder, id + "_lash_left", std::move(ll), {34, 6});
    Canvas lr = At(40, 34, {6, 6});
    DrawLash(lr, 1, f.lashLength);
    set.AddSprite(folder, id + "_lash_right", std::move(lr), {6, 6});
  }
  // The palette needs at least eight entries, and the colour's index ends up in the sprite's name.
  for (int k = 0; k < 8; ++k) {
    const Color hair = Hex(kHairPalette[static_cast<size_t>(k)].rgb);
    // The start colour's back hair has been stored above, and adding it again would throw. The cap
    // is still missing for it, so that is drawn for each colour.
    if (k != look.startColour) {
      Canvas c = At(backCanvas.w, backCanvas.h, backCanvas.pivot);
      DrawBackHair(c, hair, look.back);
      addCuts(k, c);
      set.AddSprite(folder, id + "_back_hair_k" + std::to_string(k), std::move(c), backCanvas.pivot);
    }
    Canvas cap = At(capCanvas.w, capCanvas.h, capCanvas.pivot);
    DrawHairCap(cap, hair, f, look.cap);
    set.AddSprite(folder, id + "_hair_cap_k" + std::to_string(k), std::move(cap), capCanvas.pivot);
  }
  pieces.push_back({{"sprite", id + "_hair_cap_k" + std::to_string(look.startColour)},
                    {"x", kHead.x / 100},
                    {"y", kHead.y / 100},
                    {"order", 9}});

  auto u = [](float px) { return px / kPixelsPerUnit; };
  auto pair = [&](Vec2 p) { return nlohmann::json{u(p.x), u(p.y)}; };
  ch["name"] = look.name;
  ch["position"] = {0, 0};
  ch["head"] = pair(kHead);
  ch["pieces"] = pieces;
  ch["expressions"] = expressions;
  ch["eyeBlink"] = id + "_face_blink";
  ch["backHair"] = id + "_back_hair_k";
  nlohmann::json left = nlohmann::json::array(), right = nlohmann::json::array();
  for (std::size_t cut = 0; cut <= cutLines.size(); ++cut) {
    // Entry n of left, right and bottoms describes the same cut, so the three lists must keep
    // equal lengths.
    left.push_back(cutPrefix("left", cut));
    right.push_back(cutPrefix("right", cut));
  }
  ch["backHairCuts"] = {{"bottoms", cutBottoms}, {"left", left}, {"right", right}};
  ch["hairCap"] = id + "_hair_cap_k";
  // The parts are listed in head-local world units. White, pupil and lid share the eye's centre,
  // and the left side is the right one with x negated. The lashes go to the lid's outer end: an
  // eye at 44, -12 with radius 23 puts the right one at 66.5, -2.5.
  ch["face"] = {
      {"sprite", id + "_face_0"},
      {"offset", {0, 0}},
      {"order", 5},
      {"eyeWhite", id + "_eye_white"},
      {"pupil", id + "_pupil"},
      {"eyelid", id + "_eyelid"},
      {"lashLeft", id + "_lash_left"},
      {"lashRight", id + "_lash_right"},
      {"leftEye", pair({-f.eye.x, f.eye.y})},
      {"rightEye", pair(f.eye)},
      {"leftPupil", pair({-f.eye.x, f.eye.y})},
      {"rightPupil", pair(f.eye)},
      {"leftEyelid", pair({-f.eye.x, f.eye.y})},
      {"rightEyelid", pair(f.eye)},
      {"leftLash", pair({-LashBase(f).x, LashBase(f).y})},
      {"rightLash", pair(LashBase(f))},
      {"pupilRange", 0.08},
      {"orders", {{"eyeWhite", 6}, {"pupil", 7}, {"eyelid", 8}, {"lash", 8}}},
  };
  nlohmann::json layout = nlohmann::json::array();
  int layer = 1;
  // An empty hairdo means the standard one, which the first two clients use. The loop works on its
  // own copy of the chosen list, and the layer number follows the list's order.
  for (const LockRoot& r : look.hairdo.empty() ? FirstHairdo() : look.hairdo) {
    layout.push_back({{"x", u(r.x)},
                      {"y", u(r.y)},
                      {"restRotation", r.rot},
                      {"length", r.len},
                      {"colour", look.startColour},
                      {"position", r.pos},
                      {"curl", look.startCurl},
                      {"layer", layer++}});
  }
  ch["hairLayout"] = layout;
}

Vec2 HeadPosition() { return kHead; }

// Must give the same text AddCharacter uses as a prefix, so that other code can find the client's
// sprites by name.
std::string SpriteId(const Look& look) { return Lower(look.name); }

// Each name is the client's key in the manifest and, in small letters, the start of her sprite
// names, so no two may differ by case alone. A face measure that is not set keeps its default from
// FaceShape; Zara, for example, leaves skullRy, chinY and mouthY as they are.
std::vector<Look> Cast() {
  std::vector<Look> cast;
  // Emma and Mia: the first two clients, with the default face and hairdo.
  cast.push_back({"Emma", 0xFFDCC6, 0x3E9FD0, 0xE8607F, 0x8A4E35, 0xB7A6F2, 1, 0});
  cast.back().card = 0xCFC3F7;
  cast.push_back({"Mia", 0xC98E6B, 0x6B8E3A, 0xC9506E, 0x3E2A25, 0x8FD3C8, 0, 2});
  cast.back().card = 0xA9E3D6;

  // Aiko: a sleek blue bob with a full fringe, almond eyes, a small mouth.
  Look aiko{"Aiko", 0xFBE2CF, 0x7A4B3A, 0xE2687E, 0x3A2A40, 0xFF9F8A, 6, 0};
  // The measures depend on one another. Here and in the three faces below, jawX is one less than
  // skullRx, which hides the jaw's join, and earX is two less, which keeps the ears tucked behind
  // the head.
  aiko.face.skullRx = 104;
  aiko.face.skullRy = 110;
  aiko.face.jawX = 103;
  aiko.face.jawC1x = 100;
  aiko.face.jawC1y = -60;
  aiko.face.jawC2x = 56;
  aiko.face.chinY = -116;
  aiko.face.earX = 102;
  // The eye's position also places pupil, lid and lashes and sets the scale and height of the
  // glasses, so a change moves them together.
  aiko.face.eye = {44, -12};
  aiko.face.eyeRx = 23;
  aiko.face.eyeRy = 23;
  aiko.face.irisR = 14;
  aiko.face.browInner = {26, 26};
  aiko.face.browMid = {46, 31};
  aiko.face.browOuter = {66, 26};
  aiko.face.browEnds = 3;
  aiko.face.browWidth = 5;
  aiko.face.cheek = {66, -44};
  aiko.face.mouthWidth = 0.8F;
  aiko.face.mouthY = 4;
  aiko.face.lashLength = 0.85F;
  aiko.clothes.pattern = Pattern::Stripes;
  aiko.clothes.button = 0x6DB6E8;
  // The back style and the cap style are chosen apart but have to suit each other. The bob also
  // selects the higher cut lines, as it starts out shorter.
  aiko.back = BackStyle::Bob;
  aiko.cap = CapStyle::Bangs;
  aiko.card = 0xFFC7B8;
  // The side locks have factors from 0.74 to 0.9, against 1.1 and more in the standard hairdo, so
  // that they match the short back hair. The middle lock of the fringe has rotation 180, which is
  // its own mirror image and needs no partner.
  aiko.hairdo = {
      // Bob: side locks that stop at the jaw.
      {-96, -4, 176, 0.74F, 1},
      {96, -4, -176, 0.74F, 1},
      {-102, 26, 172, 0.86F, 0},
      {102, 26, -172, 0.86F, 2},
      {-94, 56, 168, 0.9F, 1},
      {94, 56, -168, 0.9F, 1},
      {-78, 84, 162, 0.86F, 0},
      {78, 84, -162, 0.86F, 2},
      // Crown.
      {-50, 104, 148, 0.6F, 0},
      {50, 104, -148, 0.6F, 2},
      {-22, 114, 136, 0.55F, 0},
      {22, 114, -136, 0.55F, 2},
      // A full fringe down to the brows.
      {-66, 90, 186, 0.36F, 1},
      {66, 90, 174, 0.36F, 1},
      {-44, 98, 184, 0.4F, 1},
      {44, 98, 176, 0.4F, 1},
      {-22, 102, 182, 0.42F, 1},
      {22, 102, 178, 0.42F, 1},
      {0, 104, 180, 0.42F, 1},
  };
  cast.push_back(aiko);

  // Zara: big purple curls, deep skin, large eyes, full lips.
  Look zara{"Zara", 0x8A5A3C, 0xB07A3A, 0xB0485E, 0x2B1A17, 0xFFC95C, 5, 1};
  // The wide skull, together with the extra 16 that a curly cap gets, gives her hats a scale of
  // 1.155.
  zara.face.skullRx = 110;
  zara.face.jawX = 109;
  zara.face.jawC1x = 106;
  zara.face.jawC1y = -64;
  zara.face.jawC2x = 54;
  zara.face.earX = 108;
  zara.face.eye = {46, -8};
  zara.face.eyeRx = 25;
  zara.face.eyeRy = 29;
  zara.face.irisR = 16;
  zara.face.browInner = {28, 36};
  zara.face.browMid = {48, 48};
  zara.face.browOuter = {68, 34};
  zara.face.browEnds = 4.5F;
  zara.face.browWidth = 8;
  zara.face.cheek = {72, -46};
  zara.face.mouthWidth = 1.1F;
  // Any value above 0 switches on the extra lip shapes in Mouth; 1 makes the lower lip 14 pixels
  // high.
  zara.face.lipFullness = 1;
  zara.face.lashLength = 1.1F;
  zara.clothes.pattern = Pattern::Flowers;
  zara.clothes.button = 0xA57DE3;
  zara.back = BackStyle::Cloud;
  zara.cap = CapStyle::Curly;
  zara.card = 0xFFE08A;
  // The side locks rest at 144 to 162, further from 180 than the standard ones, so the curls stand
  // away from the head over the cloud behind them.
  zara.hairdo = {
      // Curls flaring out from the sides.
      {-100, -10, 162, 1.2F, 0},
      {100, -10, -162, 1.2F, 2},
      {-108, 22, 156, 1.26F, 0},
      {108, 22, -156, 1.26F, 2},
      {-102, 52, 150, 1.2F, 0},
      {102, 52, -150, 1.2F, 2},
      {-86, 82, 144, 1.1F, 0},
      {86, 82, -144, 1.1F, 2},
      // Crown.
      {-60, 102, 134, 0.7F, 0},
      {60, 102, -134, 0.7F, 2},
      {-30, 114, 124, 0.62F, 0},
      {30, 114, -124, 0.62F, 2},
      {0, 120, 112, 0.55F, 0},
      {8, 120, -112, 0.55F, 2},
      // Curls falling onto the forehead.
      {-54, 96, 200, 0.42F, 2},
      {54, 96, 160, 0.42F, 0},
      {-22, 104, 190, 0.38F, 1},
      {24, 104, 170, 0.38F, 1},
  };
  cast.push_back(zara);

  // Lily: ginger ringlets in two bunches, freckles, a button nose.
  Look lily{"Lily", 0xFFE4D6, 0x8C7BD1, 0xF07A8E, 0xB8643A, 0x9CCBF2, 3, 2};
  lily.face.skullRx = 106;
  lily.face.skullRy = 110;
  lily.face.jawX = 105;
  lily.face.jawC1x = 104;
  lily.face.jawC1y = -56;
  lily.face.jawC2x = 62;
  lily.face.chinY = -114;
  lily.face.earX = 104;
  lily.face.eye = {44, -12};
  lily.face.eyeRx = 25;
  lily.face.eyeRy = 27;
  lily.face.irisR = 16;
  lily.face.browInner = {26, 30};
  lily.face.browMid = {45, 38};
  lily.face.browOuter = {64, 30};
  lily.face.browEnds = 3;
  lily.face.browWidth = 5;
  lily.face.cheek = {68, -44};
  lily.face.nose = FaceShape::Nose::Button;
  lily.face.mouthWidth = 0.9F;
  lily.face.mouthY = 2;
  // Switches on the fixed set of spots in DrawHead; the rest of her face is drawn like the others.
  lily.face.freckles = true;
  lily.clothes.pattern = Pattern::Checks;
  lily.clothes.button = 0x7DD8B6;
  // This style belongs with the Bunches cap of the next line: the cap draws the ties, and the back
  // hair draws the bunches that hang from them.
  lily.back = BackStyle::Pigtails;
  lily.cap = CapStyle::Bunches;
  lily.card = 0xBFE0FA;
  // The first eight roots lie round the hair ties at x 112 and y 64 on each side, and those locks
  // cover the bunches. Moving the ties in DrawHairCap means moving these rows too.
  lily.hairdo = {
      // The two bunches, hanging from the hair ties.
      {-120, 58, 150, 0.9F, 0},
      {120, 58, -150, 0.9F, 2},
      {-108, 56, 162, 1.0F, 1},
      {108, 56, -162, 1.0F, 1},
      {-116, 68, 144, 0.96F, 0},
      {116, 68, -144, 0.96F, 2},
      {-104, 70, 172, 1.02F, 1},
      {104, 70, -172, 1.02F, 1},
      // Crown, swept to the bunches.
      {-50, 104, 136, 0.5F, 0},
      {50, 104, -136, 0.5F, 2},
      {-20, 116, 124, 0.48F, 0},
      {20, 116, -124, 0.48F, 2},
      // A short side-swept fringe.
      {-40, 100, 196, 0.32F, 2},
      {-14, 104, 192, 0.32F, 2},
      {12, 104, 186, 0.32F, 1},
      {38, 100, 172, 0.3F, 0},
  };
  cast.push_back(lily);

  // Nora: long sleek blonde hair from a deep side part, a longer face, a wide smile.
  Look nora{"Nora", 0xE3B28C, 0x9A6A3A, 0xD0607A, 0x7A5530, 0xF59BB8, 2, 0};
  nora.face.skullRx = 106;
  // The tall skull and the chin at -126 lengthen the face. The cap's top comes to 12 + 118 + 8 =
  // 138, and her hats are placed there.
  nora.face.skullRy = 118;
  nora.face.jawX = 105;
  nora.face.jawC1x = 100;
  nora.face.jawC1y = -66;
  nora.face.jawC2x = 46;
  nora.face.chinY = -126;
  nora.face.earX = 104;
  nora.face.eye = {44, -8};
  nora.face.eyeRx = 23;
  nora.face.eyeRy = 25;
  nora.face.irisR = 14;
  nora.face.browInner = {26, 34};
  nora.face.browMid = {46, 40};
  nora.face.browOuter = {68, 32};
  nora.face.browEnds = 5;
  nora.face.browWidth = 8;
  nora.face.cheek = {70, -48};
  nora.face.nose = FaceShape::Nose::Long;
  // The mouth's corners move from 20 to 24 pixels from the middle in the neutral face; its height
  // is not changed by this.
  nora.face.mouthWidth = 1.2F;
  nora.face.mouthY = -2;
  nora.face.lipFullness = 0.4F;
  nora.clothes.pattern = Pattern::Hearts;
  nora.clothes.button = 0xFFC94D;
  nora.back = BackStyle::Sleek;
  // Sets the parting on the viewer's left, at (-44, 124), and the uneven rows of locks below are
  // arranged to fit it.
  nora.cap = CapStyle::SidePart;
  nora.card = 0xFFC2D6;
  // The side locks are mirrored as usual, with factors up to 1.36 to match the long back hair. The
  // crown is not: two short locks fall to the left of the part, while the later rows have negative
  // rotations and sweep to the right.
  nora.hairdo = {
      // Long straight sides.
      {-98, -8, 174, 1.3F, 1},
      {98, -8, -174, 1.3F, 1},
      {-104, 22, 170, 1.36F, 0},
      {104, 22, -170, 1.36F, 2},
      {-96, 50, 166, 1.34F, 1},
      {96, 50, -166, 1.34F, 1},
      {-80, 78, 162, 1.28F, 0},
      {80, 78, -162, 1.28F, 2},
      // The short side of the part.
      {-62, 100, 150, 0.6F, 0},
      {-46, 112, 136, 0.5F, 0},
      // The long side, swept over to the viewer's right.
      {-30, 116, -118, 0.8F, 2},
      {0, 118, -124, 0.8F, 2},
      {30, 114, -132, 0.76F, 2},
      {60, 102, -142, 0.7F, 2},
      // The swoop across the forehead.
      {-36, 106, -125, 0.62F, 2},
      {-14, 108, -130, 0.56F, 2},
  };
  cast.push_back(nora);
  return cast;
}

}  // namespace art
