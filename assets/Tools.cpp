/*
 * Draws the salon tools as outlined sprites and registers them with their working points. The
 * table kTools ties a name to a canvas size, a pivot and a drawing function; DrawTool moves the
 * canvas origin to the pivot, runs the function through Outlined and returns the sprite. The spray
 * can takes a colour as well, so it stays out of the table and is what DrawTool falls back to.
 * AddTools stores the table's tools first and then eight cans, one per hair colour.
 */
#include "assets/Tools.h"

#include <cmath>
#include <numbers>

#include "assets/Style.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kChrome = Hex(0xD8DCE8);
const Color kPink = Hex(0xF59AB8);
const Color kBerry = Hex(0xD9638D);

// The gradient runs across the bar from x0 to x1, with the bright band at 30 % and dark edges,
// which makes a flat bar look round.
Paint ChromeBar(float x0, float x1) {
  return Paint::Linear(
      {x0, 0}, {x1, 0},
      {{0, Shade(kChrome, -0.35F)}, {0.3F, Shade(kChrome, 0.6F)}, {0.55F, kChrome}, {1, Shade(kChrome, -0.3F)}});
}
// a is the lit end and b the shaded one; swapping them turns the light round.
Paint Glossy(Color c, Vec2 a, Vec2 b) {
  return Paint::Linear(a, b, {{0, Shade(c, 0.35F)}, {0.5F, c}, {1, Shade(c, -0.25F)}});
}
void Shine(Canvas& l, Vec2 c, float rx, float ry, float rot, float alpha = 0.55F) {
  // Atop keeps the highlight within what l already holds, so the shape has to be painted before
  // Shine is called.
  l.Fill(Path::Ellipse(c, rx, ry, rot), WithAlpha(Hex(0xFFFFFF), alpha), 1, Blend::Atop);
}

// Each tool draws around its working point (the origin).
void Sponge(Canvas& l) {
  const Color y = Hex(0xFFD45E);
  Path body = Path::RoundRect(-62, -40, 62, 34, 26);
  l.Fill(body, Glossy(y, {0, 34}, {0, -40}));
  for (int i = 0; i < 14; ++i) {
    // Remainders scatter the pores within x -48 to 47 and y -28 to 23: i = 3 gives -48 + 111 mod
    // 96 = -33 and -28 + 69 mod 52 = -11.
    const float x = -48.0F + static_cast<float>((i * 37) % 96), yy = -28.0F + static_cast<float>((i * 23) % 52);
    l.Fill(Path::Ellipse({x, yy}, 4.0F + static_cast<float>(i % 3), 3.0F + static_cast<float>(i % 2)), Shade(y, -0.3F),
           1, Blend::Atop);
  }
  Shine(l, {-30, 20}, 22, 7, 0.1F);
  // Foam on top.
  const float fx[] = {-44, -20, 6, 30, 50};
  // Painted without Atop, since the bubbles have to rise past the sponge's upper edge at 34.
  for (int i = 0; i < 5; ++i) {
    l.Fill(Path::Circle({fx[i], 34.0F + static_cast<float>(i % 2) * 6}, 15.0F + static_cast<float>(i % 3) * 3),
           Hex(0xF4FBFF));
  }
  // A second loop, so that no bubble covers the glint of its neighbour.
  for (int i = 0; i < 5; ++i)
    l.Fill(Path::Circle({fx[i] - 4, 40.0F + static_cast<float>(i % 2) * 6}, 4), Hex(0xFFFFFF));
}

void ShowerHead(Canvas& l) {
  // Head faces down-left; the spray leaves from the origin.
  // The end of the hose leaves the handle and turns down; the level draws the rest of
  // it (tool_shower_hose) on to the wall outlet, so this stub ends at (112, 14).
  const Vec2 h0{86, 58}, h1{104, 50}, h2{114, 34}, h3{112, 14};
  l.Fill(Path::Curve(h0, h1, h2, h3, 18, 18),
         Paint::Linear({60, 0}, {140, 0}, {{0, Shade(kChrome, 0.4F)}, {1, Shade(kChrome, -0.3F)}}));
  for (int i = 0; i < 3; ++i) {
    const Vec2 p = Bezier(h0, h1, h2, h3, static_cast<float>(i) / 2.0F);
    l.Fill(Path::Circle(p, 5), WithAlpha(Shade(kChrome, -0.4F), 0.5F), 1, Blend::Atop);
  }
  // The turn holds for the handle alone; the shapes after Restore apply the 0.6 themselves. The
  // hose's start h0 lies on the turned handle, about 104 from the origin.
  l.Save();
  l.Rotate(0.6F);
  l.Fill(Path::RoundRect(10, -14, 110, 14, 12),
         Paint::Linear({0, 14}, {0, -14}, {{0, Shade(kChrome, 0.6F)}, {0.5F, kChrome}, {1, Shade(kChrome, -0.35F)}}));
  l.Restore();
  Path head = Path::Ellipse({6, 8}, 46, 34, 0.6F);
  l.Fill(head,
         Paint::Linear({-30, 40}, {40, -20}, {{0, Shade(kChrome, 0.6F)}, {0.5F, kChrome}, {1, Shade(kChrome, -0.4F)}}));
  l.Fill(Path::Ellipse({-2, 2}, 34, 22, 0.6F), Shade(kChrome, -0.15F));
  for (int i = -2; i <= 2; ++i) {
    for (int j = -1; j <= 1; ++j) {
      const float x = static_cast<float>(i) * 10.0F, y = static_cast<float>(j) * 10.0F;
      // The 5 x 3 holes are turned by hand with the face's angle round its centre (-2, 2): i = 1,
      // j = 0 lands at about (6.3, 7.6).
      const float c = std::cos(0.6F), s = std::sin(0.6F);
      l.Fill(Path::Circle({-2 + x * c - y * s, 2 + x * s + y * c}, 2.6F), Hex(0x5E6C8A));
    }
  }
  Shine(l, {-14, 30}, 18, 6, 0.6F);
}

void Towel(Canvas& l) {
  const Color t = Hex(0xFFB3C8);
  Path body;
  body.MoveTo({-80, -40})
      .CubicTo({-40, -52}, {40, -52}, {80, -40})
      .LineTo({72, 40})
      .CubicTo({30, 52}, {-30, 52}, {-72, 40});
  l.Fill(body, Glossy(t, {0, 52}, {0, -52}));
  for (float y : {-24.0F, -14.0F})
    l.Fill(Path::Curve({-80, y}, {-40, y - 10}, {40, y - 10}, {80, y}, 5, 5), Hex(0xFFFFFF), 1, Blend::Atop);
  l.Fill(Path::Curve({-74, 16}, {-30, 6}, {30, 6}, {74, 16}, 3, 3), WithAlpha(Shade(t, -0.3F), 0.6F), 1, Blend::Atop);
  // Fold over the top.
  Path fold;
  // The fold's upper edge repeats the top edge of the body in reverse, so change both together;
  // its lower edge lies 18 further down.
  fold.MoveTo({-72, 40})
      .CubicTo({-30, 52}, {30, 52}, {72, 40})
      .LineTo({70, 22})
      .CubicTo({30, 34}, {-30, 34}, {-70, 22});
  l.Fill(fold, Shade(t, 0.2F));
  // Outlined goes round the whole tool, so this inner edge needs its own line.
  l.Fill(fold.Outline(2), WithAlpha(OutlineOf(t), 0.6F));
}

void Dryer(Canvas& l) {
  // Nozzle points left; the origin is the nozzle's mouth.
  l.Fill(Path::RoundRect(96, -120, 136, 0, 18), Glossy(kBerry, {96, 0}, {136, 0}));
  l.Fill(Path::RoundRect(100, -118, 132, -104, 6), Shade(kBerry, -0.3F), 1, Blend::Atop);
  Path nozzle;
  nozzle.MoveTo({0, -22}).LineTo({0, 22}).LineTo({60, 32}).LineTo({60, -32});
  l.Fill(nozzle, Paint::Linear({0, 30}, {0, -30}, {{0, Shade(kPink, 0.3F)}, {1, Shade(kPink, -0.3F)}}));
  l.Fill(Path::RoundRect(-6, -25, 8, 25, 5), Shade(kBerry, -0.2F));
  // The body comes after handle and nozzle and hides where they join it.
  Path body = Path::Ellipse({110, 0}, 64, 56);
  l.Fill(body, Paint::Radial({90, 24}, 80, {{0, Shade(kPink, 0.45F)}, {0.6F, kPink}, {1, Shade(kPink, -0.3F)}}));
  l.Fill(Path::Circle({128, 0}, 30), Shade(kPink, -0.15F));
  // Vanes at steps of 60 degrees. The outer end is turned 0.5 radians further than the inner one,
  // which gives the swirl.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3;
    l.Fill(Path::Stroke(
               {{128 + 8 * std::cos(a), 8 * std::sin(a)}, {128 + 24 * std::cos(a + 0.5F), 24 * std::sin(a + 0.5F)}}, 4),
           Shade(kPink, -0.4F));
  }
  l.Fill(Path::Circle({128, 0}, 7), kChrome);
  Shine(l, {88, 34}, 26, 9, 0.2F);
  l.Fill(Path::Circle({116, -84}, 7), Hex(0x8FE3C4));
}

void Comb(Canvas& l) {
  const Color c = Hex(0x8FD3E8);
  l.Fill(Path::RoundRect(-100, 0, 100, 30, 14), Glossy(c, {0, 30}, {0, 0}));
  for (int i = 0; i < 21; ++i) {
    const float x = -92.0F + static_cast<float>(i) * 9.2F;
    const float len = i < 7 ? 34.0F : 40.0F;
    // The teeth start at y = 6, inside the back, so no gap shows; the first seven end at -28, the
    // others at -34.
    l.Fill(Path::RoundRect(x - 2.6F, -len + 6, x + 2.6F, 6, 2.6F), Shade(c, -0.05F));
  }
  Shine(l, {-40, 22}, 50, 4, 0);
}

void Scissors(Canvas& l) {
  // Blades cross at the origin and open up-left.
  const Color handle = Hex(0xF27BA6);
  for (float side : {-1.0F, 1.0F}) {
    l.Save();
    // The sides turn to 0.56 and 1.00 radians: both lean left by about 45 degrees, with 0.44
    // between them as the opening.
    l.Rotate(side * 0.22F + 0.78F);
    l.Fill(Path::Polygon({{-10, -4}, {-9, 56}, {-1, 104}, {10, 46}, {10, -4}}),
           Paint::Linear({-8, 0}, {8, 0}, {{0, Shade(kChrome, 0.5F)}, {1, Shade(kChrome, -0.3F)}}));
    l.Fill(Path::RoundRect(-5, -44, 5, 0, 4), Shade(kChrome, -0.1F));
    Path ring = Path::Ellipse({side * -4, -66}, 20, 24);
    l.Fill(ring, Glossy(handle, {0, -42}, {0, -90}));
    // Erase opens the finger hole right through the layer; it works because DrawTool passes a
    // scratch layer with nothing but the tool on it.
    l.Fill(Path::Ellipse({side * -4, -66}, 10, 13), Color{0, 0, 0, 1}, 1, Blend::Erase);
    l.Restore();
  }
  l.Fill(Path::Circle({0, 0}, 7), Shade(kChrome, -0.25F));
  l.Fill(Path::Circle({-1.5F, 1.5F}, 3), Hex(0xFFFFFF));
}

void Trimmer(Canvas& l) {
  const Color body = Hex(0x7E8FD8);
  l.Fill(Path::RoundRect(-30, -190, 30, -10, 26),
         Paint::Linear({-30, 0}, {30, 0},
                       {{0, Shade(body, -0.25F)}, {0.35F, Shade(body, 0.35F)}, {1, Shade(body, -0.3F)}}));
  l.Fill(Path::RoundRect(-36, -14, 36, 8, 6), ChromeBar(-36, 36));
  for (int i = 0; i < 11; ++i) {
    const float x = -32.0F + static_cast<float>(i) * 6.4F;
    l.Fill(Path::Polygon({{x, 6}, {x + 5, 6}, {x + 2.5F, 16}}), Shade(kChrome, -0.1F));
  }
  l.Fill(Path::RoundRect(-12, -90, 12, -50, 10), Hex(0xFFFFFF));
  l.Fill(Path::Circle({0, -70}, 6), Hex(0x7BE0B5));
  Shine(l, {-14, -100}, 5, 60, 0);
}

void Grower(Canvas& l) {
  const Color glass = Hex(0xBDEFD9), potion = Hex(0x5FD69A);
  // Dropper top at the origin.
  l.Fill(Path::RoundRect(-14, -46, 14, 0, 12), Glossy(Hex(0xF08FB5), {-14, 0}, {14, 0}));
  l.Fill(Path::RoundRect(-22, -60, 22, -40, 6), Shade(Hex(0xF08FB5), -0.2F));
  Path bottle;
  // The bottle hangs upside down: the neck is at -60 under the dropper and the base at -182.
  bottle.MoveTo({-16, -60})
      .LineTo({16, -60})
      .CubicTo({16, -80}, {50, -90}, {50, -130})
      .LineTo({50, -165})
      .CubicTo({50, -178}, {40, -182}, {30, -182})
      .LineTo({-30, -182})
      .CubicTo({-40, -182}, {-50, -178}, {-50, -165})
      .LineTo({-50, -130})
      .CubicTo({-50, -90}, {-16, -80}, {-16, -60});
  l.Fill(bottle, WithAlpha(glass, 0.95F));
  // A plain rounded block, clipped to the bottle by Atop; above -112 the glass stays empty.
  l.Fill(Path::RoundRect(-50, -182, 50, -112, 22),
         Paint::Linear({0, -112}, {0, -182}, {{0, Shade(potion, 0.3F)}, {1, Shade(potion, -0.2F)}}), 1, Blend::Atop);
  l.Fill(Path::RoundRect(-34, -160, 34, -124, 8), Hex(0xFFF6DE), 1, Blend::Atop);
  // A sprout on the label says "grow".
  l.Fill(Path::Curve({0, -156}, {0, -146}, {0, -138}, {0, -132}, 3, 3), Hex(0x3FA86B));
  l.Fill(Path::Ellipse({-8, -136}, 8, 4, 0.5F), Hex(0x3FA86B));
  l.Fill(Path::Ellipse({8, -134}, 8, 4, -0.5F), Hex(0x3FA86B));
  Shine(l, {-30, -120}, 6, 26, 0.1F, 0.7F);
}

void CurlingIron(Canvas& l) {
  // Origin in the middle of the barrel.
  l.Fill(Path::RoundRect(-17, -70, 17, 80, 17),
         Paint::Linear({-17, 0}, {17, 0},
                       {{0, Shade(kChrome, -0.3F)}, {0.35F, Shade(kChrome, 0.7F)}, {1, Shade(kChrome, -0.35F)}}));
  l.Fill(Path::RoundRect(-22, -62, -12, 70, 5), Shade(kBerry, 0.1F));
  l.Fill(Path::RoundRect(-16, -150, 16, -70, 14), Glossy(kBerry, {-16, 0}, {16, 0}));
  // The collar covers the joint between barrel and handle at -70.
  l.Fill(Path::RoundRect(-20, -80, 20, -68, 5), Shade(kBerry, -0.3F));
  l.Fill(Path::Circle({0, -100}, 5), Hex(0xFFD36B));
  l.Fill(Path::Circle({0, 84}, 9), Hex(0x5A4660));
}

void CurlWand(Canvas& l) {
  // A cone wand with a spiral groove; origin in the middle of the cone.
  Path cone;
  cone.MoveTo({-22, -70}).LineTo({22, -70}).LineTo({9, 86}).CubicTo({8, 92}, {-8, 92}, {-9, 86});
  l.Fill(cone, Paint::Linear({-22, 0}, {22, 0},
                             {{0, Shade(Hex(0xFFC38F), -0.3F)},
                              {0.4F, Shade(Hex(0xFFC38F), 0.5F)},
                              {1, Shade(Hex(0xFFC38F), -0.35F)}}));
  for (int i = 0; i < 6; ++i) {
    const float y = -60.0F + static_cast<float>(i) * 25.0F;
    // The half width shrinks with the cone, from 22 to 11; Atop trims what still sticks out over
    // its slanted sides.
    const float w = 22.0F - static_cast<float>(i) * 2.2F;
    l.Fill(Path::Curve({-w, y}, {-w * 0.3F, y - 8}, {w * 0.3F, y + 2}, {w, y + 12}, 3, 3),
           WithAlpha(Hex(0xB86C3D), 0.7F), 1, Blend::Atop);
  }
  l.Fill(Path::RoundRect(-18, -160, 18, -70, 14), Glossy(Hex(0x9C7BE0), {-18, 0}, {18, 0}));
  l.Fill(Path::RoundRect(-22, -80, 22, -66, 5), Shade(Hex(0x9C7BE0), -0.3F));
  l.Fill(Path::Circle({0, -110}, 5), Hex(0xFF8FB1));
}

void Straightener(Canvas& l) {
  // Two arms with plates; the origin sits between the plates.
  for (float side : {-1.0F, 1.0F}) {
    l.Save();
    // The arms lean towards each other: at y = 70 their inner edges are about 0.5 from the centre
    // line, at the lower end about 12.
    l.Rotate(side * 0.05F);
    // The gradient starts at the outer edge of either arm, so the two are lit as mirror images.
    l.Fill(Path::RoundRect(side < 0 ? -32 : 4, -160, side < 0 ? -4 : 32, 70, 13),
           Glossy(Hex(0x6FC7E0), {side * 32, 0}, {0, 0}));
    l.Fill(Path::RoundRect(side < 0 ? -10 : 2, -10, side < 0 ? -2 : 10, 66, 3), Shade(kChrome, 0.2F));
    l.Restore();
  }
  l.Fill(Path::RoundRect(-30, -168, 30, -146, 10), Shade(Hex(0x6FC7E0), -0.3F));
  l.Fill(Path::Circle({-18, -60}, 4), Hex(0xFF8FB1));
}

void SprayCan(Canvas& l, Color paint) {
  // Nozzle at the origin, pointing up-left.
  const Color can = Hex(0xF6F2FA);
  l.Fill(Path::RoundRect(-34, -180, 34, -40, 16),
         Paint::Linear({-34, 0}, {34, 0}, {{0, Shade(can, -0.25F)}, {0.35F, Hex(0xFFFFFF)}, {1, Shade(can, -0.3F)}}));
  l.Fill(Path::RoundRect(-34, -140, 34, -80, 2),
         Paint::Linear({-34, 0}, {34, 0},
                       {{0, Shade(paint, -0.25F)}, {0.4F, Shade(paint, 0.3F)}, {1, Shade(paint, -0.3F)}}),
         1, Blend::Atop);
  l.Fill(Path::Circle({0, -110}, 13), WithAlpha(Hex(0xFFFFFF), 0.8F), 1, Blend::Atop);
  l.Fill(Path::Circle({0, -110}, 7), paint, 1, Blend::Atop);
  l.Fill(Path::RoundRect(-30, -44, 30, -20, 12), Glossy(paint, {-30, 0}, {30, 0}));
  l.Fill(Path::RoundRect(-10, -20, 10, -2, 4), Shade(paint, -0.2F));
  l.Fill(Path::RoundRect(-18, -8, 4, 4, 3), Shade(paint, -0.3F));
  Shine(l, {-20, -110}, 5, 50, 0, 0.7F);
}

// One piece of the shower hose, hanging from its top: the level strings pieces along the
// hose's curve, each stretched to its stretch of it.
void HosePiece(Canvas& l) {
  // The piece is 44 long from the origin down; the pivot in kTools, 47 of 50 high, leaves 3 for
  // the outline above it and 3 below.
  l.Fill(Path::RoundRect(-9, -44, 9, 0, 6),
         Paint::Linear({-9, 0}, {9, 0}, {{0, Shade(kChrome, 0.4F)}, {1, Shade(kChrome, -0.3F)}}));
  l.Fill(Path::RoundRect(-9, -26, 9, -20, 3), WithAlpha(Shade(kChrome, -0.4F), 0.5F), 1, Blend::Atop);
}

// The holder on the wall: a round plate with the water outlet at its foot, and an arm
// that ends in a hook the shower's handle hangs in.
void ShowerHolder(Canvas& l) {
  l.Fill(Path::Circle({0, 0}, 24),
         Paint::Linear({-24, 24}, {24, -24}, {{0, Shade(kChrome, 0.5F)}, {1, Shade(kChrome, -0.3F)}}));
  l.Fill(Path::Circle({0, 0}, 9), Shade(kChrome, -0.35F));
  l.Fill(Path::RoundRect(-8, 0, 8, 70, 6),
         Paint::Linear({-8, 0}, {8, 0}, {{0, Shade(kChrome, 0.5F)}, {1, Shade(kChrome, -0.3F)}}));
  Path hook;
  // The hook starts at 62, inside the arm that ends at 70, and arches to about 85 before its tip
  // comes down at the left.
  hook.MoveTo({-8, 62})
      .LineTo({8, 62})
      .CubicTo({8, 86}, {-40, 96}, {-44, 70})
      .LineTo({-30, 68})
      .CubicTo({-28, 80}, {-8, 78}, {-8, 62});
  l.Fill(hook, Paint::Linear({-44, 0}, {8, 0}, {{0, Shade(kChrome, -0.2F)}, {1, Shade(kChrome, 0.4F)}}));
  Shine(l, {-8, 8}, 6, 3, 0.6F);
}

// One table row. The canvas has to hold the whole drawing round the pivot plus the 3 pixel
// outline: the sponge's body, -62 to 62 round x = 75, covers 13 to 137 of 150.
struct ToolDef {
  const char* name = nullptr;
  int w = 0, h = 0;
  Vec2 pivot;  // working point in the sprite, pixels from the bottom-left
  // Called with the origin already at the pivot; every row has to set it, as DrawTool calls it
  // without a test.
  void (*draw)(Canvas&){};
};

const ToolDef kTools[] = {
    {"tool_sponge", 150, 130, {75, 55}, Sponge},
    {"tool_shower", 200, 140, {60, 60}, ShowerHead},
    {"tool_shower_hose", 30, 50, {15, 47}, HosePiece},
    {"tool_shower_holder", 110, 130, {60, 30}, ShowerHolder},
    {"tool_towel", 180, 130, {90, 62}, Towel},
    {"tool_dryer", 220, 200, {14, 128}, Dryer},
    {"tool_comb", 220, 90, {110, 44}, Comb},
    {"tool_scissors", 200, 200, {112, 104}, Scissors},
    {"tool_trimmer", 90, 220, {45, 200}, Trimmer},
    {"tool_grower", 120, 200, {60, 192}, Grower},
    {"tool_curler1", 70, 250, {35, 160}, CurlingIron},
    {"tool_curler2", 70, 260, {35, 168}, CurlWand},
    {"tool_straightener", 90, 250, {45, 176}, Straightener},
};

}  // namespace

// Finds the row by name and draws it. A name that matches no row, such as tool_spray or a misspelt
// one, yields the spray can, with no error. sprayColour matters there alone, and pivotOut may be
// null.
Canvas DrawTool(const std::string& name, Color sprayColour, Vec2* pivotOut) {
  for (const ToolDef& t : kTools) {
    if (name != t.name) continue;
    Canvas c(t.w, t.h);
    c.Translate(t.pivot.x, t.pivot.y);
    Outlined(c, kOutline, kInk, [&](Canvas& l) { t.draw(l); });
    if (pivotOut) *pivotOut = t.pivot;
    return c;
  }
  Canvas c(90, 212);
  const Vec2 pivot{36, 200};
  c.Translate(pivot.x, pivot.y);
  Outlined(c, kOutline, kInk, [&](Canvas& l) { SprayCan(l, sprayColour); });
  if (pivotOut) *pivotOut = pivot;
  return c;
}

// Follows the order of kTools; the spray cans are not included.
std::vector<std::string> ToolNames() {
  std::vector<std::string> names;
  for (const ToolDef& t : kTools) names.emplace_back(t.name);
  return names;
}

void AddTools(AssetSet& set) {
  nlohmann::json tools = nlohmann::json::object();
  for (const ToolDef& t : kTools) {
    Vec2 pivot;
    Canvas c = DrawTool(t.name, Color{}, &pivot);
    set.AddSprite("tools", t.name, std::move(c), pivot);
  }
  nlohmann::json cans = nlohmann::json::array();
  // The count has to match kHairPalette. k joins the three: k = 2 gives tool_spray_k2, the blonde
  // entry and place 2 in sprayCans.
  for (int k = 0; k < 8; ++k) {
    Vec2 pivot;
    const std::string name = "tool_spray_k" + std::to_string(k);
    Canvas c = DrawTool("tool_spray", Hex(kHairPalette[static_cast<size_t>(k)].rgb), &pivot);
    set.AddSprite("tools", name, std::move(c), pivot);
    cans.push_back(name);
  }
  set.Manifest()["sprayCans"] = cans;
}

}  // namespace art
