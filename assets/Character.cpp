/*
 * Paints a salon character as separate sprites (body, neck, head, faces, eye parts, hair) and
 * describes in the manifest how they stack and where they sit. Each piece is drawn on its own
 * canvas around a pivot, and the same pivot goes with the sprite, so a piece needs only one
 * position to line up with the others. Head parts share the head centre as origin. Hair behind the
 * head and on the crown is painted once per palette colour, while the loose locks are written only
 * as layout data. AddChair supplies the chair sprite that each character's piece list names.
 */
#include "assets/Character.h"

#include <cctype>
#include <cmath>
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
constexpr Vec2 kEye{45, -10};  // right eye; the left one mirrors x
// Shared by the eye white, the eyelid and the closed eyes of the blink face, so a change here
// resizes all three together.
constexpr float kEyeRx = 24, kEyeRy = 28;
constexpr float kIrisR = 15;
constexpr Vec2 kLashBase{68.5F, -0.5F};  // right lash root, on the upper lid line's outer end

// Moves the drawing origin to the pivot, given from the bottom-left. AddSprite must get the same
// pivot, or the piece shifts against the others.
Canvas At(int w, int h, Vec2 pivot) {
  Canvas c(w, h);
  c.Translate(pivot.x, pivot.y);
  return c;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Gives n + 1 points, both ends included; n must not be 0. When a1 is smaller than a0 the arc runs
// clockwise, which the eye's lid line and the hair cap use to go from left over the top to right.
std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float a0, float a1, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

// Stroke widths that are thin at the ends and full in the middle, following half a sine wave. Five
// points with ends 3 and mid 5 give about 3, 4.4, 5, 4.4, 3; a single point gets the end width.
std::vector<float> Swell(size_t n, float ends, float mid) {
  std::vector<float> w;
  for (size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    w.push_back(ends + (mid - ends) * std::sin(t * kPi));
  }
  return w;
}

// The ellipse makes the skull and reaches down to y = -102; the added jaw carries the chin on to
// -122.
Path HeadShape() {
  Path p = Path::Ellipse({0, 12}, 108, 114);
  Path jaw;
  jaw.MoveTo({-107, 14}).CubicTo({-104, -62}, {-52, -121}, {0, -122}).CubicTo({52, -121}, {104, -62}, {107, 14});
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
    // Each armrest has its coordinates written out per side, -305 to -215 and 215 to 305, because
    // a rectangle mirrored by multiplying x would have its left and right swapped.
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::RoundRect(side < 0 ? -305 : 215, -300, side < 0 ? -215 : 305, -235, 30),
             Paint::Linear({0, -235}, {0, -300}, {{0, Shade(leather, 0.15F)}, {1, Shade(leather, -0.2F)}}));
      l.Fill(Path::RoundRect(side < 0 ? -285 : 235, -250, side < 0 ? -235 : 285, -238, 6),
             WithAlpha(Shade(leather, 0.45F), 0.7F), 1, Blend::Atop);
    }
    l.Fill(Path::RoundRect(-215, -330, 215, 20, 80),
           Paint::Linear({-215, 0}, {215, 0},
                         {{0, Shade(leather, -0.15F)}, {0.35F, Shade(leather, 0.12F)}, {1, Shade(leather, -0.22F)}}));
    // Tufted panel with piping.
    l.Fill(Path::RoundRect(-175, -300, 175, -10, 60).Outline(4), WithAlpha(Shade(leather, 0.35F), 0.8F));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // A 3 x 3 grid of buttons: x at -110, 0 and 110, y at -240, -160 and -80.
        const Vec2 b{-110.0F + 110.0F * static_cast<float>(i), -240.0F + 80.0F * static_cast<float>(j)};
        l.Fill(Path::Circle(b, 6), Shade(leather, -0.3F));
        l.Fill(Path::Circle(b + Vec2{-1.5F, 1.5F}, 2.5F), Shade(leather, 0.3F));
      }
    l.Fill(Path::Ellipse({-120, -40}, 40, 14, 0.2F), WithAlpha(Hex(0xFFFFFF), 0.28F), 1, Blend::Atop);
  });
}

void DrawBody(Canvas& c, const Look& look) {
  const Color cape = Hex(look.cape), skin = Hex(look.skin);
  Outlined(c, kOutline, OutlineOf(cape), [&](Canvas& l) {
    // The hem at y = -440 and the sides at x = 232 nearly fill the canvas that AddCharacter makes,
    // which ends at -445 and 250. A larger cape needs a larger canvas and a matching pivot.
    Path shape;
    shape.MoveTo({-60, 0})
        .CubicTo({-120, -8}, {-178, -28}, {-196, -80})
        .CubicTo({-214, -140}, {-222, -300}, {-232, -440})
        .LineTo({232, -440})
        .CubicTo({222, -300}, {214, -140}, {196, -80})
        .CubicTo({178, -28}, {120, -8}, {60, 0});
    l.Fill(shape, Paint::Linear(
                      {-230, 0}, {230, 0},
                      {{0, Shade(cape, -0.12F)}, {0.3F, Shade(cape, 0.12F)}, {0.7F, cape}, {1, Shade(cape, -0.2F)}}));
    // Polka dots and soft folds.
    for (int row = 0; row < 6; ++row)
      for (int col = -5; col <= 5; ++col) {
        // Odd rows shift by half the 46 pixel spacing. Dots past the cape's edge, such as x = 230
        // + 23 = 253, do not show, because Atop paints only over what the layer already holds.
        const float x = static_cast<float>(col) * 46.0F + (row % 2 ? 23.0F : 0.0F);
        const float y = -70.0F - static_cast<float>(row) * 60.0F;
        l.Fill(Path::Circle({x, y}, 8), WithAlpha(Hex(0xFFFFFF), 0.75F), 1, Blend::Atop);
      }
    for (float x : {-120.0F, -40.0F, 60.0F, 140.0F}) {
      l.Fill(Path::Curve({x, -110}, {x - 6, -200}, {x + 10, -300}, {x + 4, -440}, 3, 14),
             WithAlpha(Shade(cape, -0.35F), 0.35F), 1, Blend::Atop);
    }
    l.Fill(Path::Ellipse({-110, -60}, 70, 26, 0.35F), WithAlpha(Hex(0xFFFFFF), 0.22F), 1, Blend::Atop);
    // The collar band round the neck.
    Path collar;
    // Drawn after the dots and folds so that it covers them at the neck.
    collar.MoveTo({-70, 6})
        .CubicTo({-40, -22}, {40, -22}, {70, 6})
        .CubicTo({78, -10}, {72, -30}, {60, -36})
        .CubicTo({30, -60}, {-30, -60}, {-60, -36})
        .CubicTo({-72, -30}, {-78, -10}, {-70, 6});
    l.Fill(collar, Paint::Linear({0, 0}, {0, -60}, {{0, Hex(0xFFF4F7)}, {1, Hex(0xF6C9D8)}}));
    l.Fill(collar.Outline(2.5F), OutlineOf(cape));
    l.Fill(Path::Circle({0, -46}, 7), Hex(0xF28DB0));
    l.Fill(Path::Circle({-2, -44}, 2.5F), Hex(0xFFFFFF));
    (void)skin;
  });
}

void DrawNeck(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  Outlined(c, kOutline, OutlineOf(skin), [&](Canvas& l) {
    l.Fill(Path::RoundRect(-32, -70, 32, 60, 20), skin);
    // The chin's shadow. It sits near the top of the neck, just below where the head sprite
    // overlaps it.
    l.Fill(Path::Ellipse({0, 50}, 46, 34), WithAlpha(Shade(skin, -0.35F), 0.55F), 1, Blend::Atop);
    l.Fill(Path::RoundRect(-32, -70, -18, 40, 8), WithAlpha(Shade(skin, -0.2F), 0.4F), 1, Blend::Atop);
  });
}

// ---- head and face ----

void DrawHead(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  Outlined(c, kOutline, OutlineOf(skin), [&](Canvas& l) {
    // The ears come first, so the head painted next covers their inner halves and they seem to
    // grow from behind it.
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::Ellipse({side * 106, -10}, 18, 26, side * 0.15F), Shade(skin, -0.05F));
      l.Fill(Path::Ellipse({side * 108, -12}, 8, 14, side * 0.15F), WithAlpha(Shade(skin, -0.3F), 0.6F));
    }
    Path head = HeadShape();
    // The light centre is up and to the left of the middle, so the right side and the chin fall
    // into shade.
    l.Fill(head, Paint::Radial({-30, 40}, 170, {{0, Shade(skin, 0.18F)}, {0.6F, skin}, {1, Shade(skin, -0.12F)}}));
    // Soft jaw shadow and cheek blush.
    l.Fill(head,
           Paint::Linear({0, -40}, {0, -125},
                         {{0, WithAlpha(Shade(skin, -0.2F), 0)}, {1, WithAlpha(Shade(skin, -0.2F), 0.35F)}}),
           1, Blend::Atop);
    // The blush fades to zero alpha at radius 26, the ellipse's half width, so no rim shows on the
    // cheek.
    for (float side : {-1.0F, 1.0F})
      l.Fill(Path::Ellipse({side * 70, -46}, 26, 15),
             Paint::Radial({side * 70, -46}, 26,
                           {{0, WithAlpha(Hex(0xFF8FA3), 0.55F)}, {1, WithAlpha(Hex(0xFF8FA3), 0)}}, 0.6F),
             1, Blend::Atop);
  });
}

// The order is fixed by AddCharacter, which casts 0 to 4 to this type and names the sprites by the
// same index. Blink has to stay last, because the first four become the selectable expressions.
enum class Face { Neutral, Concentrate, Delighted, Alarmed, Blink };

// The side, -1 or 1, mirrors x. With lift 0 and tilt -5 the inner end drops from 34 to 29 and the
// outer end rises from 32 to 34, since it takes 0.4 of the tilt the other way.
void Brow(Canvas& c, const Look& look, float side, float lift, float tilt) {
  // tilt > 0 raises the inner end (worried), < 0 lowers it (focused).
  const Vec2 inner{side * 28, 34 + lift + tilt}, outer{side * 66, 32 + lift - tilt * 0.4F};
  const Vec2 mid{side * 47, 42 + lift};
  auto pts = SampleBezier(inner, Lerp(inner, mid, 0.6F) + Vec2{0, 3}, Lerp(mid, outer, 0.4F) + Vec2{0, 2}, outer, 16);
  c.Fill(Path::Stroke(pts, Swell(pts.size(), 4, 7)), Hex(look.brows));
}

void Mouth(Canvas& c, const Look& look, Face f) {
  const Color lip = Hex(look.lips), ink = Shade(lip, -0.55F);
  switch (f) {
    case Face::Neutral:
    // Shares the neutral mouth, so blinking from the neutral face leaves the mouth still.
    case Face::Blink: {
      auto pts = SampleBezier({-20, -70}, {-10, -80}, {10, -80}, {20, -70}, 16);
      c.Fill(Path::Stroke(pts, Swell(pts.size(), 3, 5)), ink);
      c.Fill(Path::Ellipse({0, -83}, 9, 3), WithAlpha(lip, 0.5F));
      break;
    }
    case Face::Concentrate: {
      auto pts = SampleBezier({-16, -74}, {-6, -70}, {4, -76}, {14, -72}, 12);
      // The tongue goes first, so that the mouth line drawn last crosses over it.
      c.Fill(Path::Ellipse({15, -78}, 7, 8, -0.4F), Hex(0xF06F8E));
      c.Fill(Path::Ellipse({15, -78}, 7, 8, -0.4F).Outline(2), ink);
      c.Fill(Path::Stroke({{15, -73}, {16, -80}}, 1.5F), WithAlpha(ink, 0.5F));
      c.Fill(Path::Stroke(pts, Swell(pts.size(), 3, 4.5F)), ink);
      break;
    }
    case Face::Delighted: {
      Path m;
      m.MoveTo({-28, -64})
          .CubicTo({-10, -70}, {10, -70}, {28, -64})
          .CubicTo({24, -90}, {12, -100}, {0, -100})
          .CubicTo({-12, -100}, {-24, -90}, {-28, -64});
      // The opening is filled first because the tongue and teeth are painted Atop and are cut to
      // it: the teeth start at y = -60, above the lip line, and would stick out otherwise. The
      // outline comes last and covers the cut edges.
      c.Fill(m, Hex(0x8E2D4A));
      c.Fill(Path::Ellipse({0, -95}, 15, 9), Hex(0xF27A98), 1, Blend::Atop);
      c.Fill(Path::Polygon({{-24, -60}, {24, -60}, {22, -71}, {-22, -71}}), Hex(0xFFFFFF), 1, Blend::Atop);
      c.Fill(m.Outline(3.5F), ink);
      break;
    }
    case Face::Alarmed: {
      Path o = Path::Ellipse({0, -80}, 10, 13);
      c.Fill(o, Hex(0x8E2D4A));
      c.Fill(Path::Ellipse({0, -87}, 7, 5), Hex(0xF27A98), 1, Blend::Atop);
      c.Fill(o.Outline(3.5F), ink);
      break;
    }
  }
}

void DrawFace(Canvas& c, const Look& look, Face f) {
  // The face is built on an empty layer with the caller's transform and merged in one go. The Atop
  // fills in Mouth depend on that: over a painted head they would not be cut to the mouth.
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  const float lift = f == Face::Delighted ? 9 : f == Face::Alarmed ? 11 : 0;
  const float tilt = f == Face::Alarmed ? 6 : f == Face::Concentrate ? -5 : 0;
  // Concentrate raises the right brow alone by 6, which gives the face its one-sided, focused
  // look.
  for (float side : {-1.0F, 1.0F}) Brow(l, look, side, lift + (f == Face::Concentrate && side > 0 ? 6 : 0), tilt);
  // Nose: a soft shadow curve with a tiny glint.
  const Color skin = Hex(look.skin);
  auto nose = SampleBezier({-7, -40}, {-3, -46}, {3, -46}, {7, -40}, 10);
  l.Fill(Path::Stroke(nose, Swell(nose.size(), 2, 3.5F)), Shade(skin, -0.4F));
  l.Fill(Path::Circle({-2, -33}, 3), WithAlpha(Hex(0xFFFFFF), 0.6F));
  Mouth(l, look, f);
  if (f == Face::Delighted) {
    for (float side : {-1.0F, 1.0F}) {
      l.Fill(Path::Ellipse({side * 72, -48}, 24, 13), WithAlpha(Hex(0xFF7B95), 0.45F));
      // Three slanted ticks on each cheek: the tops are at 62, 70 and 78 from the middle and the
      // lower ends 4 pixels further in, mirrored by side.
      for (int i = 0; i < 3; ++i)
        l.Fill(Path::Stroke({{side * (62 + 8.0F * static_cast<float>(i)), -44},
                             {side * (58 + 8.0F * static_cast<float>(i)), -52}},
                            2.5F),
               WithAlpha(Hex(0xE0506F), 0.6F));
    }
  }
  if (f == Face::Alarmed) {
    Path drop;
    drop.MoveTo({88, 72})
        .CubicTo({96, 56}, {104, 48}, {104, 40})
        .CubicTo({104, 30}, {96, 25}, {88, 25})
        .CubicTo({80, 25}, {72, 30}, {72, 40})
        .CubicTo({72, 48}, {80, 56}, {88, 72});
    l.Fill(drop, Paint::Linear({88, 72}, {88, 25}, {{0, Hex(0xCDEBFF)}, {1, Hex(0x7CC3F5)}}));
    l.Fill(drop.Outline(2.5F), Hex(0x3C7DB8));
    l.Fill(Path::Ellipse({82, 36}, 3, 5, 0.3F), Hex(0xFFFFFF));
  }
  // The closed eyes are painted into this face alone. The other faces leave the eye area empty,
  // because the eye white, pupil and eyelid are sprites of their own placed over it.
  if (f == Face::Blink) {
    for (float side : {-1.0F, 1.0F}) {
      const Vec2 e{side * kEye.x, kEye.y};
      auto lid = SampleBezier(e + Vec2{-kEyeRx, 2}, e + Vec2{-kEyeRx * 0.5F, -10}, e + Vec2{kEyeRx * 0.5F, -10},
                              e + Vec2{kEyeRx, 2}, 16);
      l.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 5.5F)), kInk);
      // The outer end of the lid is right of the eye centre on the right and left of it on the
      // left, so the small flick always points away from the nose.
      const Vec2 o = e + Vec2{side * kEyeRx, 2};
      l.Fill(Path::Curve(o, o + Vec2{side * 6, 0}, o + Vec2{side * 10, 3}, o + Vec2{side * 13, 8}, 3, 0.8F), kInk);
    }
  }
  c.DrawLayer(l);
}

// Drawn round the origin and used for both eyes; the manifest's leftEye and rightEye positions put
// it in place.
void DrawEyeWhite(Canvas& c) {
  Path white = Path::Ellipse({0, 0}, kEyeRx, kEyeRy);
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  l.Fill(white,
         Paint::Linear({0, kEyeRy}, {0, -kEyeRy}, {{0, Hex(0xE7DDF2)}, {0.45F, Hex(0xFFFFFF)}, {1, Hex(0xF6F1FA)}}));
  l.Fill(white.Outline(2), Hex(0xB9A3C4));
  // The upper lid line stays on in every expression, so the eye looks finished without lashes.
  auto lid = Arc({0, 0}, kEyeRx + 0.5F, kEyeRy + 0.5F, kPi * 0.97F, kPi * 0.03F, 28);
  l.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 6)), kInk);
  c.DrawLayer(l);
}

// One sprite serves both eyes, so the glint is at the upper left in each, as from a single light.
// The radius of 15 leaves 3 pixels for the outline inside the 36 pixel canvas.
void DrawPupil(Canvas& c, const Look& look) {
  const Color iris = Hex(look.eyes);
  c.Fill(Path::Circle({0, 0}, kIrisR),
         Paint::Radial({0, -4}, kIrisR + 3, {{0, Shade(iris, 0.35F)}, {0.6F, iris}, {1, Shade(iris, -0.45F)}}));
  c.Fill(Path::Circle({0, 0}, kIrisR).Outline(2.2F), Shade(iris, -0.6F));
  c.Fill(Path::Circle({0, 0}, 7), Hex(0x2A1A2E));
  c.Fill(Path::Ellipse({-5, 6}, 5, 4.5F), Hex(0xFFFFFF));
  c.Fill(Path::Circle({5, -6}, 2.2F), WithAlpha(Hex(0xFFFFFF), 0.85F));
}

// Four pixels larger than the eye on every side, so the closed lid also hides the eye's outline
// and upper line. The lid curve repeats the one in DrawFace's Blink branch; change both together
// or the two kinds of closed eye will differ.
void DrawEyelid(Canvas& c, const Look& look) {
  const Color skin = Hex(look.skin);
  c.Fill(Path::Ellipse({0, 0}, kEyeRx + 4, kEyeRy + 4),
         Paint::Linear({0, kEyeRy}, {0, -kEyeRy}, {{0, Shade(skin, -0.08F)}, {1, skin}}));
  auto lid = SampleBezier({-kEyeRx, 2}, {-kEyeRx * 0.5F, -10}, {kEyeRx * 0.5F, -10}, {kEyeRx, 2}, 16);
  c.Fill(Path::Stroke(lid, Swell(lid.size(), 3, 5.5F)), kInk);
}

void DrawLash(Canvas& c, float side) {
  // Three flicks fanning out from the lid's outer end (side -1: the left eye).
  const float angles[3] = {0.35F, 0.8F, 1.25F};
  const float lengths[3] = {20, 22, 17};
  for (int i = 0; i < 3; ++i) {
    // The side mirrors the x part only. For the right eye's middle flick, angle 0.8 and length 22
    // give an offset of about (15.3, 15.8) from a base at (-3, -1), so the tip lands near (12,
    // 15).
    const Vec2 d{side * std::cos(angles[i]), std::sin(angles[i])};
    const Vec2 b = Vec2{-side * 3.0F * static_cast<float>(i), -static_cast<float>(i)} + Vec2{0, 0};
    const Vec2 tip = b + d * lengths[i];
    c.Fill(Path::Curve(b, b + d * (lengths[i] * 0.4F), tip - Vec2{0, 5}, tip + Vec2{side * 2, 2}, 5.5F, 1.0F), kInk);
  }
}

// ---- hair pieces that belong to the head ----

void DrawBackHair(Canvas& c, Color hair) {
  const Color line = OutlineOf(hair);
  Outlined(c, kOutline, line, [&](Canvas& l) {
    // Rounded mass with soft bulges at the cheeks and wavy tips at the bottom.
    Path p;
    // The outline runs clockwise from the crown and mirrors itself on the left. Its lowest control
    // points, at y = -240, stay within the canvas, which ends at -245.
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
    l.Fill(p, Paint::Linear({0, 146}, {0, -228}, {{0, Shade(hair, -0.2F)}, {1, Shade(hair, -0.4F)}}));
    for (float x : {-120.0F, -95.0F, 95.0F, 120.0F}) {
      // The factors bow each strand slightly outwards and then back in: one starting at 120 passes
      // control points at 126 and 122.4 and ends at 117.6.
      l.Fill(Path::Curve({x, 40}, {x * 1.05F, -40}, {x * 1.02F, -120}, {x * 0.98F, -200}, 1.5F, 2.5F),
             WithAlpha(line, 0.4F), 1, Blend::Atop);
    }
  });
}

Path CapShape() {
  Path p;
  // The arc starts and ends a little below its centre, near y = -11, so the cap reaches down
  // beside the ears.
  auto top = Arc({0, 12}, 116, 122, kPi * 1.06F, -kPi * 0.06F, 64);
  p.MoveTo(top.front());
  for (size_t i = 1; i < top.size(); ++i) p.LineTo(top[i]);
  // Returns along the hairline to the first point. The line peaks at y = 84 in the middle, which
  // leaves the forehead open below it.
  p.CubicTo({104, 40}, {70, 86}, {0, 84}).CubicTo({-70, 86}, {-104, 40}, top.front());
  return p;
}

void DrawHairCap(Canvas& c, Color hair) {
  const Color line = OutlineOf(hair);
  Outlined(c, kOutline, line, [&](Canvas& l) {
    Path cap = CapShape();
    l.Fill(cap, Paint::Linear({0, 134}, {0, 0}, {{0, Shade(hair, 0.05F)}, {0.7F, hair}, {1, Shade(hair, -0.25F)}}));
    // Strands fanning out from the parting, and the glossy ring across the crown.
    const Vec2 part{18, 128};
    for (int i = 0; i < 9; ++i) {
      // Angles run from 1.1 pi to 1.9 pi, so all nine strands point downwards; the middle one, at
      // 1.5 pi, falls straight from (18, 128) to (18, 18).
      const float a = kPi * (1.1F + 0.8F * static_cast<float>(i) / 8.0F);
      const Vec2 end = part + Vec2{std::cos(a) * 150, std::sin(a) * 110};
      l.Fill(Path::Curve(part, Lerp(part, end, 0.3F) + Vec2{0, 10}, Lerp(part, end, 0.7F), end, 1, 2.2F),
             WithAlpha(line, 0.35F), 1, Blend::Atop);
    }
    // Covers only the upper left of the crown, the side from which the head is lit.
    auto ring = Arc({0, 20}, 92, 88, kPi * 0.86F, kPi * 0.58F, 20);
    l.Fill(Path::Stroke(ring, Swell(ring.size(), 2, 9)), WithAlpha(Shade(hair, 0.6F), 0.8F), 1, Blend::Atop);
  });
}

// ---- the start hairdo ----

struct Root {
  float x, y, rot, len;
  int pos;
};

// Roots in head-local pixels, drawn in this order (first is lowest).
std::vector<Root> Hairdo() {
  // The order counts twice: AddCharacter numbers the 20 roots as layers 1 to 20 in this sequence,
  // so a root inserted in the middle raises all those after it. The long locks lie lowest and the
  // fringe on top.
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

void AddPiece(AssetSet& set, nlohmann::json& list, const std::string& name, const std::string& folder, Canvas img,
              Vec2 pivotPx, Vec2 atPx, int order) {
  // pivotPx is measured from the image's bottom-left corner, atPx from the character's root. The
  // name serves as both sprite key and list entry, so the two cannot drift apart.
  set.AddSprite(folder, name, std::move(img), pivotPx);
  list.push_back({{"sprite", name}, {"x", atPx.x / kPixelsPerUnit}, {"y", atPx.y / kPixelsPerUnit}, {"order", order}});
}

}  // namespace

// Call it once per asset set: the sprite name is fixed, and AddSprite throws on a second sprite of
// the same name. Characters refer to the chair by that name and do not draw their own.
void AddChair(AssetSet& set) {
  Canvas c = At(640, 460, {320, 430});
  DrawChair(c);
  set.AddSprite("character", "chair", std::move(c), {320, 430});
}

// Needs look.startColour within 0 to 7, as it indexes the palette and picks one of the eight hair
// sprites. Names must differ by more than letter case, because the sprite names use the lower-case
// form while the manifest key keeps the original.
void AddCharacter(AssetSet& set, const Look& look) {
  const std::string id = Lower(look.name);
  const std::string folder = "character/" + id;
  nlohmann::json pieces = nlohmann::json::array();
  // The reference stays good through the calls below, since AddSprite changes the sprite records
  // and not this JSON.
  auto& ch = set.Manifest()["characters"][look.name];

  pieces.push_back({{"sprite", "chair"}, {"x", 0}, {"y", 0}, {"order", 0}});
  {
    Canvas c = At(320, 400, {160, 245});
    DrawBackHair(c, Hex(kHairPalette[static_cast<size_t>(look.startColour)].rgb));
    // Start colour first in the list; the others let the game match a recoloured hairdo.
    set.AddSprite(folder, id + "_back_hair_k" + std::to_string(look.startColour), std::move(c), {160, 245});
    // The order values interleave the parts: chair 0, back hair 1, neck 2, body 3, head 4, face 5,
    // eye parts 6 to 8, hair cap 9. The back hair thus falls behind neck and body while the cap
    // covers the forehead's edge.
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
    // Placed at y = 25, the neck spans -45 to 85. The chin ends at 155 - 122 = 33, so head and
    // neck overlap by 52 pixels and no gap can show.
    AddPiece(set, pieces, id + "_neck", folder, std::move(c), {45, 75}, {0, 25}, 2);
  }
  {
    Canvas c = At(300, 300, {150, 150});
    DrawHead(c, look);
    AddPiece(set, pieces, id + "_head", folder, std::move(c), {150, 150}, kHead, 4);
  }
  const char* faceNames[] = {"face_0", "face_1", "face_2", "face_3", "face_blink"};
  nlohmann::json expressions = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    Canvas c = At(300, 300, {150, 150});
    DrawFace(c, look, static_cast<Face>(i));
    set.AddSprite(folder, id + "_" + faceNames[i], std::move(c), {150, 150});
    // The blink face is saved as a sprite but kept out of the list; the eyeBlink key names it
    // instead.
    if (i < 4) expressions.push_back(id + "_" + faceNames[i]);
  }
  pieces.push_back({{"sprite", id + "_face_0"}, {"x", kHead.x / 100}, {"y", kHead.y / 100}, {"order", 5}});
  {
    Canvas c = At(60, 70, {30, 35});
    DrawEyeWhite(c);
    set.AddSprite(folder, id + "_eye_white", std::move(c), {30, 35});
    Canvas p = At(36, 36, {18, 18});
    DrawPupil(p, look);
    set.AddSprite(folder, id + "_pupil", std::move(p), {18, 18});
    Canvas lid = At(64, 74, {32, 37});
    DrawEyelid(lid, look);
    set.AddSprite(folder, id + "_eyelid", std::move(lid), {32, 37});
    // The left pivot mirrors the right one, 40 - 6 = 34, so both lashes hang from their root while
    // their flicks point outwards.
    Canvas ll = At(40, 34, {34, 6});
    DrawLash(ll, -1);
    set.AddSprite(folder, id + "_lash_left", std::move(ll), {34, 6});
    Canvas lr = At(40, 34, {6, 6});
    DrawLash(lr, 1);
    set.AddSprite(folder, id + "_lash_right", std::move(lr), {6, 6});
  }
  for (int k = 0; k < 8; ++k) {
    const Color hair = Hex(kHairPalette[static_cast<size_t>(k)].rgb);
    // The starting colour's back hair was saved above, and adding it again would throw. The caps
    // have not been drawn yet, so they are made for all eight colours.
    if (k != look.startColour) {
      Canvas c = At(320, 400, {160, 245});
      DrawBackHair(c, hair);
      set.AddSprite(folder, id + "_back_hair_k" + std::to_string(k), std::move(c), {160, 245});
    }
    Canvas cap = At(270, 180, {135, 40});
    DrawHairCap(cap, hair);
    set.AddSprite(folder, id + "_hair_cap_k" + std::to_string(k), std::move(cap), {135, 40});
  }
  pieces.push_back({{"sprite", id + "_hair_cap_k" + std::to_string(look.startColour)},
                    {"x", kHead.x / 100},
                    {"y", kHead.y / 100},
                    {"order", 9}});

  // Converts pixels to world units; positions written through it and pair must be given in pixels.
  auto u = [](float px) { return px / kPixelsPerUnit; };
  auto pair = [&](Vec2 p) { return nlohmann::json{u(p.x), u(p.y)}; };
  ch["name"] = look.name;
  ch["position"] = {0, 0};
  ch["head"] = pair(kHead);
  ch["pieces"] = pieces;
  ch["expressions"] = expressions;
  ch["eyeBlink"] = id + "_face_blink";
  // This and hairCap are name prefixes: adding a colour index from 0 to 7 gives the full sprite
  // name, so the _k suffix must match the names saved above.
  ch["backHair"] = id + "_back_hair_k";
  ch["hairCap"] = id + "_hair_cap_k";
  // The eye positions are offsets from the head centre, with the left side made by negating x.
  // White, pupil and lid share one point per eye because each was drawn round its own centre; the
  // lashes sit at the lid's outer end.
  ch["face"] = {
      {"sprite", id + "_face_0"},
      {"offset", {0, 0}},
      {"order", 5},
      {"eyeWhite", id + "_eye_white"},
      {"pupil", id + "_pupil"},
      {"eyelid", id + "_eyelid"},
      {"lashLeft", id + "_lash_left"},
      {"lashRight", id + "_lash_right"},
      {"leftEye", pair({-kEye.x, kEye.y})},
      {"rightEye", pair(kEye)},
      {"leftPupil", pair({-kEye.x, kEye.y})},
      {"rightPupil", pair(kEye)},
      {"leftEyelid", pair({-kEye.x, kEye.y})},
      {"rightEyelid", pair(kEye)},
      {"leftLash", pair({-kLashBase.x, kLashBase.y})},
      {"rightLash", pair(kLashBase)},
      {"pupilRange", 0.08},
      {"orders", {{"eyeWhite", 6}, {"pupil", 7}, {"eyelid", 8}, {"lash", 8}}},
  };
  nlohmann::json layout = nlohmann::json::array();
  int layer = 1;
  // Each lock starts with the same colour and curl, the colour being the one used for the back
  // hair and cap in the piece list, so the hairdo begins in a single shade.
  for (const Root& r : Hairdo()) {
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

}  // namespace art
