/*
 * Paints make-up sprites fitted to each look's face measurements and records in the manifest where
 * they belong. AddMakeup drives the work: for each look it places a canvas on the mouth, an eye or
 * a cheek, lets a drawing helper paint there with y pointing up, and hands the finished canvas to
 * the asset set. The eye and cheek helpers know only the right side; the left one comes from a
 * mirrored canvas. One shared set of selector icons follows, with its name lists. An index into
 * the tables below links drawing, sprite name and manifest entry, so table order matters
 * throughout.
 */
#include "assets/Makeup.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/Style.h"
#include "assets/Ui.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kLashInk = Hex(0x2A1A2E);

// One table entry: `name` goes into the manifest's "names" list, `rgb` is turned into a Color by
// Hex where it is drawn.
struct Shade_ {
  const char* name;
  uint32_t rgb;
};
// The position is the number in the sprite names, so swapping two entries changes what
// "_lipstick_0" looks like. If the count in the header grows without a new entry here, the extra
// slot gets a null name and the colour 0.
constexpr Shade_ kLipstickColours[kLipsticks] = {{"red", 0xE0344F},   {"pink", 0xF46FA0}, {"coral", 0xFF7F66},
                                                 {"berry", 0xA8325E}, {"nude", 0xD98C7A}, {"plum", 0x9B4FC4}};
constexpr Shade_ kShadowColours[kEyeShadows] = {{"lilac", 0xB07CE8}, {"teal", 0x3FBFC8}, {"gold", 0xF2B84B},
                                                {"rose", 0xF27CA4},  {"sky", 0x6FA8F0},  {"green", 0x5CC98A}};
constexpr Shade_ kBlushColours[kBlushes] = {
    {"pink", 0xFF6F9A}, {"peach", 0xFF9E7A}, {"rose", 0xE8577A}, {"hearts", 0xFF5C8A}};
// The order must match the cases in DrawLashes, where 3 is the default branch.
const char* const kLashNames[kLashStyles] = {"natural", "long", "doll", "winged"};

// Puts the drawing origin on the pivot, so shapes are given relative to the point by which the
// sprite is later placed.
Canvas At(int w, int h, Vec2 pivot) {
  Canvas c(w, h);
  c.Translate(pivot.x, pivot.y);
  return c;
}

// Returns n + 1 points because both ends are included; n must be above zero, as it is the divisor.
// The angles may run downwards, as they do in Liner, which then goes from left to right over the
// top.
std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float a0, float a1, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

// Stroke widths, one per point, that follow half a sine wave from `ends` up to `mid` and back.
// Liner has 29 points, so point 14 has t = 0.5 and gets exactly `mid`. A single point gets `ends`,
// and n = 0 gives an empty list.
std::vector<float> Swell(size_t n, float ends, float mid) {
  std::vector<float> w;
  for (size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    w.push_back(ends + (mid - ends) * std::sin(t * kPi));
  }
  return w;
}

// The outline starts at the lower tip, climbs the left lobe to the notch and returns down the
// right one. Heart({0, -2}, 18) has its tip at y = -20 and its notch at -2 + 8.1 = 6.1.
Path Heart(Vec2 c, float s) {
  Path h;
  h.MoveTo({c.x, c.y - s})
      .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
      .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
  return h;
}

// ---- lips ----

// Closed smiling lips over the neutral mouth line, in head-local pixels.
void DrawLipstick(Canvas& c, const FaceShape& f, Color col) {
  const float mw = f.mouthWidth, my = f.mouthY, full = f.lipFullness;
  // Widens x about the middle of the face and only shifts y, so a wide mouth does not become a
  // thicker one; thickness comes from `full`.
  auto M = [&](float x, float y) { return Vec2{x * mw, y + my}; };
  Path lips;
  lips.MoveTo(M(-23, -69))
      .CubicTo(M(-15, -65 + 2 * full), M(-7, -63 + 2 * full), M(0, -67 + full))
      .CubicTo(M(7, -63 + 2 * full), M(15, -65 + 2 * full), M(23, -69))
      .CubicTo(M(15, -94 - 6 * full), M(-15, -94 - 6 * full), M(-23, -69));
  // The lips must be filled first: the later fills use Atop, which paints only where the layer
  // already has colour, and so cannot spill over the lip edge.
  Outlined(c, 1.6F, Shade(col, -0.5F), [&](Canvas& l) {
    l.Fill(lips, Paint::Linear(M(0, -63), M(0, -90), {{0, Shade(col, -0.12F)}, {0.45F, col}, {1, Shade(col, 0.15F)}}));
    // The line between the lips follows the face's own smile.
    auto line = SampleBezier(M(-20, -70), M(-10, -80), M(10, -80), M(20, -70), 16);
    l.Fill(Path::Stroke(line, Swell(line.size(), 1.5F, 3.2F)), Shade(col, -0.55F), 1, Blend::Atop);
    l.Fill(Path::Ellipse(M(-5, -84 - 2 * full), 7 * mw, 2.6F + full), WithAlpha(Hex(0xFFFFFF), 0.6F), 1, Blend::Atop);
    l.Fill(Path::Ellipse(M(-9, -68), 3 * mw, 1.2F), WithAlpha(Hex(0xFFFFFF), 0.5F), 1, Blend::Atop);
  });
}

// ---- eyes: for the viewer's right eye (outer corner towards +x); mirrored for the left ----

struct Eye {
  // Half-width and half-height of the eye, an ellipse centred on the origin. Neither may be zero,
  // because the lash directions divide by both.
  float rx, ry;
};

// A lash rooted on the upper lid at angle `a`, curling outwards.
void Lash(Canvas& l, Eye e, float a, float len, float w0) {
  const Vec2 base{(e.rx + 0.5F) * std::cos(a), (e.ry + 0.5F) * std::sin(a)};
  // The normal of an ellipse is not the direction from its centre. Dividing by the radii gives the
  // true one, so lashes stand square to the lid on a wide eye too.
  const Vec2 n = Normalized({std::cos(a) / e.rx, std::sin(a) / e.ry});
  const Vec2 out = Normalized({1, 0.25F});
  const Vec2 tip = base + n * len + out * (len * 0.45F);
  // The sideways lean is 0 at the first control point, 0.2 of the length at the second and 0.45 at
  // the tip. The lash therefore leaves the lid at a right angle and bends towards the outer
  // corner, thinning from w0 to 0.7.
  l.Fill(Path::Curve(base, base + n * (len * 0.45F), base + n * (len * 0.85F) + out * (len * 0.2F), tip, w0, 0.7F),
         kLashInk);
}

void Liner(Canvas& l, Eye e, float ends, float mid) {
  // Half a pixel outside the eye, like the roots in Lash, so liner and lashes meet. It stops 0.03
  // pi, about 5 degrees, short of both corners.
  auto lid = Arc({0, 0}, e.rx + 0.5F, e.ry + 0.5F, kPi * 0.97F, kPi * 0.03F, 28);
  l.Fill(Path::Stroke(lid, Swell(lid.size(), ends, mid)), kLashInk);
}

void DrawLashes(Canvas& l, Eye e, int style) {
  // An eye with ry = 28 gives 1, and the icon's 22 gives about 0.79. Only lengths are scaled; the
  // stroke widths stay as written.
  const float k = e.ry / 28;  // lengths follow the eye's size
  switch (style) {
    case 0:  // natural: a few short lashes on the outer half
      for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 4;
        // Runs from 81 degrees, almost the top of the lid, to about 11 degrees at the outer
        // corner, while the length grows from 9 to 13 times k.
        Lash(l, e, kPi * (0.45F - 0.39F * t), (9 + 4 * t) * k, 3.0F);
      }
      break;
    case 1:  // long: a full fan with a liner
      Liner(l, e, 3.5F, 6.5F);
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7;
        // The sine peaks near t = 0.65, so the longest lashes, nearly 22 times k, sit about two
        // thirds of the way out, and the last one drops back to about 19.
        Lash(l, e, kPi * (0.8F - 0.75F * t), (13 + 9 * std::sin(t * 2.4F)) * k, 3.8F);
      }
      break;
    case 2:  // doll: long separated clumps and lower lashes
      for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5;
        Lash(l, e, kPi * (0.75F - 0.67F * t), (16 + 4 * t) * k, 4.2F);
      }
      for (int i = 0; i < 4; ++i) {
        // Negative angles lie on the lower lid: from about -22 degrees near the outer corner to
        // -86, just short of the lowest point.
        const float a = -kPi * (0.12F + 0.12F * static_cast<float>(i));
        const Vec2 base{(e.rx - 0.5F) * std::cos(a), (e.ry - 0.5F) * std::sin(a)};
        const Vec2 n = Normalized({std::cos(a) / e.rx, std::sin(a) / e.ry});
        const Vec2 tip = base + n * (8 * k) + Vec2{3 * k, 0};
        l.Fill(Path::Curve(base, base + n * (3 * k), tip - Vec2{1, 0}, tip, 2.4F, 0.5F), kLashInk);
      }
      break;
    default: {  // winged: a bold liner ending in a flick, a few lashes at the corner
      Liner(l, e, 3.5F, 8.5F);
      // Starts slightly inside the outer corner and above the middle, so the flick grows out of
      // the liner's end. Its offsets are plain pixels that do not follow k; it ends 20 to the
      // right and 15 up.
      const Vec2 corner{e.rx * 0.96F, e.ry * 0.12F};
      l.Fill(Path::Curve(corner + Vec2{-6, 2}, corner + Vec2{6, 3}, corner + Vec2{13, 8}, corner + Vec2{20, 15}, 7, 1),
             kLashInk);
      for (int i = 0; i < 3; ++i) Lash(l, e, kPi * (0.32F - 0.1F * static_cast<float>(i)), (12 + 2.0F * i) * k, 3.2F);
      break;
    }
  }
}

void DrawShadow(Canvas& l, Eye e, Color col) {
  // Painted on a layer of its own so that the Erase below cuts only the shadow and leaves whatever
  // `l` already holds. Taking over the size and transform, mirroring included, makes the layer
  // line up when it is drawn back.
  Canvas s(l.W(), l.H());
  s.Transform(l.Ctm());
  // Strong on the lid just above the eye white, fading out below the brow.
  const float rx = e.rx + 13, ry = e.ry + 17;
  s.Fill(Path::Ellipse({4, 0}, rx, ry), Paint::Radial({3, -2}, rx,
                                                      {{0, WithAlpha(Shade(col, -0.15F), 1)},
                                                       {0.7F, WithAlpha(col, 0.95F)},
                                                       {0.86F, WithAlpha(Shade(col, 0.2F), 0.55F)},
                                                       {1, WithAlpha(col, 0)}},
                                                      ry / rx));
  // Nothing below the eye's middle but a little wing at the outer corner.
  const float big = 200;
  // The cut runs level at y = -3 until 2 pixels before the outer corner, then climbs to 6 at 16
  // pixels beyond it, which shapes the wing. `big` only has to reach past the shadow's ellipse.
  s.Fill(Path::Polygon({{-big, -3}, {e.rx - 2, -3}, {e.rx + 16, 6}, {big, 6}, {big, -big}, {-big, -big}}),
         Color{0, 0, 0, 1}, 1, Blend::Erase);
  s.Fill(Path::Ellipse({-4, e.ry + 3}, 7, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.4F), 1, Blend::Atop);
  l.DrawLayer(s);
}

// ---- cheeks: for the right cheek; mirrored for the left ----

void DrawBlush(Canvas& l, int style, Color col) {
  // A patch without a hard edge: opacity falls to 70% at 0.55 of the radius and to nothing at the
  // rim, so 0.7 goes through 0.49 to 0.
  auto soft = [&](float rx, float ry, float rot, float alpha) {
    l.Fill(Path::Ellipse({0, 0}, rx, ry, rot),
           Paint::Radial({0, 0}, rx,
                         {{0, WithAlpha(col, alpha)}, {0.55F, WithAlpha(col, alpha * 0.7F)}, {1, WithAlpha(col, 0)}},
                         ry / rx));
  };
  switch (style) {
    case 0:
      soft(30, 18, 0, 0.7F);
      break;
    case 1:
      soft(38, 16, 0.3F, 0.65F);
      break;
    case 2:
      soft(27, 17, 0, 0.75F);
      for (const Vec2 p : {Vec2{-8, 5}, Vec2{4, 8}, Vec2{12, -2}})
        l.Fill(Path::Circle(p, 2.2F), WithAlpha(Hex(0xFFFFFF), 0.85F));
      break;
    default:
      // Fainter than the other styles, so that the hearts on top stand out.
      soft(28, 17, 0, 0.45F);
      Outlined(l, 1.5F, Shade(col, -0.4F), [&](Canvas& h) {
        h.Fill(Heart({-5, -1}, 10), col);
        h.Fill(Heart({13, 9}, 6), col);
        h.Fill(Path::Ellipse({-9, 3}, 3, 2, 0.5F), WithAlpha(Hex(0xFFFFFF), 0.8F), 1, Blend::Atop);
      });
      break;
  }
}

// ---- icons ----

void LipstickTube(Canvas& l, Color col) {
  // Colour stick and case are outlined separately because each takes its edge colour from its own
  // fill. The stick comes first: its foot at y = -6 disappears behind the collar, whose top is at
  // -4.
  Outlined(l, 3, Shade(col, -0.55F), [&](Canvas& t) {
    t.Fill(Path::Polygon({{-13, -6}, {13, -6}, {13, 30}, {-13, 18}}),
           Paint::Linear({-13, 0}, {13, 0}, {{0, Shade(col, 0.25F)}, {0.5F, col}, {1, Shade(col, -0.2F)}}));
    t.Fill(Path::Ellipse({-6, 10}, 3, 9, 0.1F), WithAlpha(Hex(0xFFFFFF), 0.6F), 1, Blend::Atop);
  });
  const Color gold = Hex(0xF2C46B);
  Outlined(l, 3, Shade(gold, -0.55F), [&](Canvas& t) {
    t.Fill(Path::RoundRect(-17, -16, 17, -4, 3), Shade(gold, 0.2F));
    t.Fill(Path::RoundRect(-19, -52, 19, -16, 5),
           Paint::Linear({-19, 0}, {19, 0},
                         {{0, Shade(gold, -0.15F)}, {0.35F, Shade(gold, 0.45F)}, {1, Shade(gold, -0.2F)}}));
  });
}

// A pan of colour in a silver rim: round for blush, square for eye shadow.
void Compact(Canvas& l, Color col, bool heart, bool square = false) {
  const Color rim = Hex(0xD9DDE8);
  Outlined(l, 3, Shade(rim, -0.5F), [&](Canvas& t) {
    if (square) {
      t.Fill(Path::RoundRect(-44, -44, 44, 44, 16),
             Paint::Linear({-44, 44}, {44, -44}, {{0, Shade(rim, 0.4F)}, {1, Shade(rim, -0.2F)}}));
      t.Fill(Path::RoundRect(-34, -34, 34, 34, 10),
             Paint::Radial({-10, 12}, 56, {{0, Shade(col, 0.35F)}, {0.6F, col}, {1, Shade(col, -0.2F)}}));
      for (const Vec2 p : {Vec2{-14, 14}, Vec2{8, 20}, Vec2{16, -4}, Vec2{-4, -16}, Vec2{20, -20}})
        t.Fill(Path::Circle(p, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.75F), 1, Blend::Atop);
      t.Fill(Path::Ellipse({-14, 18}, 12, 5, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.55F), 1, Blend::Atop);
      // Leaves only the drawing callback, not Compact, so the square pan is outlined like the
      // round one. `heart` has no effect on this path.
      return;
    }
    t.Fill(Path::Circle({0, 0}, 46),
           Paint::Linear({-46, 46}, {46, -46}, {{0, Shade(rim, 0.4F)}, {1, Shade(rim, -0.2F)}}));
    t.Fill(Path::Circle({0, 0}, 36),
           Paint::Radial({-10, 12}, 50, {{0, Shade(col, 0.35F)}, {0.6F, col}, {1, Shade(col, -0.2F)}}));
    if (heart) t.Fill(Heart({0, -2}, 18), Shade(col, -0.25F));
    for (const Vec2 p : {Vec2{-14, 14}, Vec2{8, 20}, Vec2{16, -4}, Vec2{-4, -16}})
      t.Fill(Path::Circle(p, 2.5F), WithAlpha(Hex(0xFFFFFF), 0.7F), 1, Blend::Atop);
    t.Fill(Path::Ellipse({-16, 18}, 10, 5, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.55F), 1, Blend::Atop);
  });
}

// An eye for the lash icons, with the lash style on it.
void LashIcon(Canvas& l, int style) {
  const Eye e{24, 22};
  l.Save();
  l.Scale(1.5F, 1.5F);
  // Comes after the scale, so the shift is 9 pixels left and 6 down in the icon. That leaves room
  // for lashes reaching up and to the right.
  l.Translate(-6, -4);
  // The separate layer makes Atop clip iris, pupil and glint to the eye white instead of to
  // anything already on `l`. It has to copy the transform after the scale and shift above.
  Canvas w(l.W(), l.H());
  w.Transform(l.Ctm());
  Path white = Path::Ellipse({0, 0}, e.rx, e.ry);
  w.Fill(white, Hex(0xFFFFFF));
  w.Fill(Path::Circle({2, -3}, 13), Paint::Radial({2, -5}, 15, {{0, Hex(0x8FD0F2)}, {1, Hex(0x3E8FC8)}}), 1,
         Blend::Atop);
  w.Fill(Path::Circle({2, -3}, 6), Hex(0x2A1A2E), 1, Blend::Atop);
  w.Fill(Path::Circle({-2, 1}, 3), Hex(0xFFFFFF), 1, Blend::Atop);
  w.Fill(white.Outline(2), Hex(0xB9A3C4));
  // Liner and lashes reach beyond the eye white, so they use the normal blend and come last, over
  // the rim line.
  Liner(w, e, 2.5F, 4.5F);
  DrawLashes(w, e, style);
  l.DrawLayer(w);
  l.Restore();
}

void Palette4(Canvas& l) {
  const Color lid = Hex(0xF6B7C8);
  Outlined(l, 3, Shade(lid, -0.55F), [&](Canvas& t) {
    t.Fill(Path::RoundRect(-48, -36, 48, 36, 14), Paint::Linear({0, 36}, {0, -36}, {{0, Shade(lid, 0.3F)}, {1, lid}}));
    // The same values as the first four entries of kShadowColours, written out again; a colour
    // changed there has to be changed here as well.
    const uint32_t pans[4] = {0xB07CE8, 0x3FBFC8, 0xF2B84B, 0xF27CA4};
    for (int i = 0; i < 4; ++i) {
      const int column = i % 2, row = i / 2;  // the pans in a 2 x 2 grid
      // Pan 3 has column 1 and row 1, which puts it at (22, -14), the lower right.
      const Vec2 p{-22.0F + 44.0F * static_cast<float>(column), 14.0F - 28.0F * static_cast<float>(row)};
      t.Fill(Path::Circle(p, 14), Hex(pans[i]));
      t.Fill(Path::Ellipse(p + Vec2{-4, 5}, 5, 2.5F, 0.5F), WithAlpha(Hex(0xFFFFFF), 0.6F));
    }
  });
}

void Mascara(Canvas& l) {
  const Color body = Hex(0xA58BE8);
  l.Save();
  // The tilt is set before drawing, so the parts below can be given for an upright wand centred on
  // the origin.
  l.Rotate(-0.7F);
  Outlined(l, 3, Shade(body, -0.55F), [&](Canvas& t) {
    t.Fill(Path::RoundRect(-9, -52, 9, 0, 6),
           Paint::Linear({-9, 0}, {9, 0}, {{0, Shade(body, 0.3F)}, {1, Shade(body, -0.2F)}}));
    t.Fill(Path::RoundRect(-3, 0, 3, 28, 2), Hex(0x6B5A7A));
    t.Fill(Path::RoundRect(-8, 26, 8, 52, 7), kLashInk);
    for (int i = 0; i < 6; ++i) {
      const float y = 29.0F + 4.0F * static_cast<float>(i);
      // The bristles stick out 3 pixels on either side of the brush body, which is 16 wide; their
      // slight slant suggests a spiral.
      t.Fill(Path::Stroke({{-11, y}, {11, y + 1}}, 1.6F), kLashInk);
    }
  });
  l.Restore();
}

void BlushBrush(Canvas& l) {
  const Color wood = Hex(0xE7B48F), tip = Hex(0xFF8FAE);
  l.Save();
  l.Rotate(-0.6F);
  Outlined(l, 3, Shade(wood, -0.55F), [&](Canvas& t) {
    t.Fill(Path::RoundRect(-6, -54, 6, -4, 5),
           Paint::Linear({-6, 0}, {6, 0}, {{0, Shade(wood, 0.25F)}, {1, Shade(wood, -0.2F)}}));
    t.Fill(Path::RoundRect(-10, -8, 10, 10, 3), Hex(0xD9DDE8));
    Path bristles;
    bristles.MoveTo({-10, 8}).CubicTo({-22, 30}, {-12, 54}, {0, 56}).CubicTo({12, 54}, {22, 30}, {10, 8});
    // Drawn after the metal band and starting 2 pixels below its top edge, so no gap shows between
    // them.
    t.Fill(bristles, Paint::Linear({0, 8}, {0, 56}, {{0, Hex(0xFFF1E6)}, {0.5F, tip}, {1, Shade(tip, -0.1F)}}));
  });
  l.Restore();
  // Drawn after Restore, so the powder smudge keeps its place at the lower right whatever the
  // brush's tilt, and it gets no outline.
  l.Fill(Path::Ellipse({26, -30}, 14, 8, 0.3F), WithAlpha(tip, 0.6F));
}

void AddIcon(AssetSet& set, const std::string& name, const std::function<void(Canvas&)>& draw) {
  // Gives the icon helpers 60 pixels in each direction from the middle. `draw` runs before this
  // function returns, so callers may capture loop variables by reference.
  Canvas c = Centred(120, 120);
  draw(c);
  set.AddCentredSprite("ui/dressup", name, std::move(c));
}

}  // namespace

void AddMakeup(AssetSet& set, const std::vector<Look>& cast) {
  // World units, rounded to 0.1 px so the manifest stays readable.
  auto u = [](float px) { return std::round(static_cast<double>(px) * 10.0) / (10.0 * kPixelsPerUnit); };
  auto pair = [&](Vec2 p) { return nlohmann::json{u(p.x), u(p.y)}; };
  for (const Look& look : cast) {
    const FaceShape& f = look.face;
    const std::string id = SpriteId(look), folder = "character/" + id + "/makeup";
    // The JSON library's [] creates missing keys, so a look name that does not match an existing
    // entry would quietly start a new one.
    auto& dress = set.Manifest()["characters"][look.name]["dressUp"];

    // Lipstick: one sprite on the mouth.
    const Vec2 mouth{0, -76 + f.mouthY};
    nlohmann::json lips = nlohmann::json::array();
    for (int i = 0; i < kLipsticks; ++i) {
      // 23 is the x of the mouth corners in DrawLipstick and 8 the margin beyond them, so a
      // mouthWidth of 1 gives 62 pixels. The pivot is taken from the truncated width and stays
      // centred.
      const int w = static_cast<int>(2 * (23 * f.mouthWidth + 8)), h = 56;
      const Vec2 pivot{static_cast<float>(w) / 2, 30};
      Canvas c = At(w, h, pivot);
      // DrawLipstick works in head-local pixels; this brings the mouth point onto the pivot.
      c.Translate(-mouth.x, -mouth.y);
      DrawLipstick(c, f, Hex(kLipstickColours[i].rgb));
      const std::string name = id + "_lipstick_" + std::to_string(i);
      set.AddSprite(folder, name, std::move(c), pivot);
      lips.push_back(name);
    }
    dress["lipstick"] = {
        {"sprites", lips}, {"at", pair(mouth)}, {"relativeTo", "head"}, {"layer", "Character"}, {"order", 6}};

    // Two-sided make-up: one sprite per side, drawn for the right and mirrored.
    auto sided = [&](const std::string& key, const std::string& stem, int count, Vec2 at, int w, int h, int order,
                     const std::function<void(Canvas&, int)>& draw) {
      nlohmann::json left = nlohmann::json::array(), right = nlohmann::json::array();
      for (int i = 0; i < count; ++i) {
        for (float side : {-1.0F, 1.0F}) {
          Canvas c = Centred(w, h);
          // Must come before `draw`: it flips x for the left side, so the helpers need no notion
          // of sides.
          c.Scale(side, 1);
          draw(c, i);
          std::string name = id;
          name += "_" + stem + "_" + std::to_string(i) + (side < 0 ? "_l" : "_r");
          set.AddCentredSprite(folder, name, std::move(c));
          (side < 0 ? left : right).push_back(name);
        }
      }
      // Only x changes sign, which takes the face to be symmetrical about x = 0 of the head. Entry
      // i in both lists is the same style or colour.
      dress[key] = {{"left", left},        {"right", right},       {"leftAt", pair({-at.x, at.y})},
                    {"rightAt", pair(at)}, {"relativeTo", "head"}, {"layer", "Character"},
                    {"order", order}};
    };
    const Eye eye{f.eyeRx, f.eyeRy};
    // The 30 pixels around the eye hold the shadow, which reaches 17 beyond it at the outer side
    // and the top, and the winged flick. Radii of 34 and 28 give 128 by 116.
    const int ew = static_cast<int>(2 * (f.eyeRx + 30)), eh = static_cast<int>(2 * (f.eyeRy + 30));
    // Lashes get order 7, lipstick 6, shadow and blush 5.
    sided("lashes", "lashes", kLashStyles, f.eye, ew, eh, 7, [&](Canvas& c, int i) { DrawLashes(c, eye, i); });
    sided("eyeShadow", "shadow", kEyeShadows, f.eye, ew, eh, 5,
          [&](Canvas& c, int i) { DrawShadow(c, eye, Hex(kShadowColours[i].rgb)); });
    // Here i picks the shape as well as the colour, so the "hearts" entry has to stay at index 3,
    // the default branch of DrawBlush.
    sided("blush", "blush", kBlushes, f.cheek, 100, 64, 5,
          [&](Canvas& c, int i) { DrawBlush(c, i, Hex(kBlushColours[i].rgb)); });
  }

  // The selector icons, the same for every client.
  auto& m = set.Manifest()["dressUp"];
  // Rebuilds the names given to AddIcon below, so a stem changed in one place must be changed in
  // the other.
  auto names = [](const std::string& stem, int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back(stem + std::to_string(i));
    return list;
  };
  for (int i = 0; i < kLipsticks; ++i) {
    AddIcon(set, "icon_lipstick_" + std::to_string(i), [&](Canvas& c) {
      c.Rotate(-0.35F);
      LipstickTube(c, Hex(kLipstickColours[i].rgb));
    });
  }
  for (int i = 0; i < kLashStyles; ++i)
    AddIcon(set, "icon_lashes_" + std::to_string(i), [&](Canvas& c) { LashIcon(c, i); });
  for (int i = 0; i < kEyeShadows; ++i) {
    AddIcon(set, "icon_shadow_" + std::to_string(i),
            [&](Canvas& c) { Compact(c, Hex(kShadowColours[i].rgb), false, true); });
  }
  for (int i = 0; i < kBlushes; ++i)
    AddIcon(set, "icon_blush_" + std::to_string(i), [&](Canvas& c) { Compact(c, Hex(kBlushColours[i].rgb), i == 3); });
  AddIcon(set, "icon_cat_lipstick", [&](Canvas& c) {
    // The tilt is undone before the star is drawn, so the star keeps its upright position at the
    // top right.
    c.Save();
    c.Rotate(0.3F);
    LipstickTube(c, Hex(kLipstickColours[0].rgb));
    c.Restore();
    Star(c, {30, 36}, 12, 0.45F, kGold);
  });
  AddIcon(set, "icon_cat_lashes", [&](Canvas& c) { Mascara(c); });
  AddIcon(set, "icon_cat_shadow", [&](Canvas& c) { Palette4(c); });
  AddIcon(set, "icon_cat_blush", [&](Canvas& c) { BlushBrush(c); });

  nlohmann::json names0 = nlohmann::json::array();
  for (const auto& s : kLipstickColours) names0.push_back(s.name);
  m["lipstick"] = {{"count", kLipsticks},
                   {"icons", names("icon_lipstick_", kLipsticks)},
                   {"category", "icon_cat_lipstick"},
                   {"names", names0}};
  nlohmann::json lashNames = nlohmann::json::array();
  for (const char* n : kLashNames) lashNames.push_back(n);
  m["lashes"] = {{"count", kLashStyles},
                 {"icons", names("icon_lashes_", kLashStyles)},
                 {"category", "icon_cat_lashes"},
                 {"names", lashNames}};
  nlohmann::json shadowNames = nlohmann::json::array();
  for (const auto& s : kShadowColours) shadowNames.push_back(s.name);
  m["eyeShadow"] = {{"count", kEyeShadows},
                    {"icons", names("icon_shadow_", kEyeShadows)},
                    {"category", "icon_cat_shadow"},
                    {"names", shadowNames}};
  nlohmann::json blushNames = nlohmann::json::array();
  for (const auto& s : kBlushColours) blushNames.push_back(s.name);
  m["blush"] = {{"count", kBlushes},
                {"icons", names("icon_blush_", kBlushes)},
                {"category", "icon_cat_blush"},
                {"names", blushNames}};
}

}  // namespace art
