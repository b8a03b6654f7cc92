/*
 * Paints the interface pictures from vector shapes and stores them as sprites in the "ui" group.
 * Small helpers draw a button, a panel, a glyph or a face round the canvas origin with y up, most
 * of their measures being fractions of a passed radius or size, so one helper serves several
 * sprites. AddUi is the way in: for each sprite it makes a centred canvas, lets the helpers paint
 * on it back to front, and hands it to Add. Tool icons are made from sprites already in the set,
 * so the tools must be added first. The names of those icons also go into the manifest under
 * "toolIcons".
 */
#include "assets/Ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/Style.h"
#include "assets/Tools.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Takes the canvas by value and moves it on, so a caller that passes std::move(c) must have
// finished drawing and must not use c again.
void Add(AssetSet& set, const std::string& name, Canvas c) { set.AddCentredSprite("ui", name, std::move(c)); }

}  // namespace

// A round candy button: coloured rim, cream face, soft drop shadow.
void RoundButton(Canvas& c, float r, Color rim) {
  Outlined(
      c, kUiOutline, Shade(rim, -0.45F),
      [&](Canvas& l) {
        // Y points up, so the gradient runs from a lighter top at r to a darker bottom at -r.
        l.Fill(Path::Circle({0, 0}, r),
               Paint::Linear({0, r}, {0, -r}, {{0, Shade(rim, 0.25F)}, {1, Shade(rim, -0.2F)}}));
        // The face sits 3 px above the rim's centre, which makes the rim thicker below and gives
        // the button depth. With r = 70 the face radius is 57.4, leaving 9.6 px of rim at the top
        // and 15.6 px at the bottom.
        l.Fill(Path::Circle({0, 3}, r * 0.82F), Paint::Linear({0, r}, {0, -r}, {{0, Hex(0xFFFFFF)}, {1, kCream}}));
        l.Fill(Path::Ellipse({-r * 0.3F, r * 0.5F}, r * 0.38F, r * 0.16F, 0.35F), WithAlpha(Hex(0xFFFFFF), 0.8F));
      },
      -5, 6, 0.35F);
}

void PillButton(Canvas& c, float w, float h, Color face) {
  Outlined(
      c, kUiOutline, Shade(face, -0.5F),
      [&](Canvas& l) {
        // This darker shape shows only as a lip along the bottom, because the bright face drawn
        // over it starts 8 px higher. It has to be painted first.
        l.Fill(Path::RoundRect(-w / 2, -h / 2, w / 2, h / 2, h / 2), Shade(face, -0.25F));
        l.Fill(Path::RoundRect(-w / 2, -h / 2 + 8, w / 2, h / 2, h / 2),
               Paint::Linear({0, h / 2}, {0, -h / 2}, {{0, Shade(face, 0.3F)}, {1, face}}));
        // The gloss band scales with the height alone. For h = 116 it runs from y = 13.9 to 41.8
        // and stops 34.8 px short of either end. Its corner radius is half its own height, so the
        // ends are fully round.
        l.Fill(Path::RoundRect(-w / 2 + h * 0.3F, h * 0.12F, w / 2 - h * 0.3F, h * 0.36F, h * 0.12F),
               WithAlpha(Hex(0xFFFFFF), 0.45F));
      },
      -5, 6, 0.3F);
}

// The frame is the 14 px of rose left showing round the cream inset. The inset's corner radius is
// r - 10, so r has to be greater than 10.
void Panel(Canvas& c, float w, float h, float r) {
  Outlined(
      c, kUiOutline, kRoseDeep,
      [&](Canvas& l) {
        l.Fill(Path::RoundRect(-w / 2, -h / 2, w / 2, h / 2, r), kRose);
        l.Fill(Path::RoundRect(-w / 2 + 14, -h / 2 + 14, w / 2 - 14, h / 2 - 14, r - 10),
               Paint::Linear({0, h / 2}, {0, -h / 2}, {{0, Hex(0xFFFFFF)}, {1, kCream}}));
        // Dotted trim inside the frame.
        const float inset = 26;
        // The dots are counted and each place computed from its count, not stepped in a float.
        for (int dot = 0; - w / 2 + r + 28.0F * static_cast<float>(dot) <= w / 2 - r; ++dot) {
          // Dots start at the end of the left corner's curve and go on while they stay short of
          // the right one. For w = 780 and r = 60 that is 24 dots, from x = -330 to 314. A panel
          // narrower than 2r gets none.
          const float x = -w / 2 + r + 28.0F * static_cast<float>(dot);
          l.Fill(Path::Circle({x, h / 2 - inset}, 3), WithAlpha(kRose, 0.35F));
          l.Fill(Path::Circle({x, -h / 2 + inset}, 3), WithAlpha(kRose, 0.35F));
        }
      },
      -8, 10, 0.35F);
}

// Multiplying the x values by dir mirrors the arrow, so 1 points right and -1 points left. Other
// values would stretch or flatten it. For s = 54 the tip is at x = 16.2, the tails are at x =
// -13.5 and y = 27 and -27, and the stroke is about 15 px wide.
void Chevron(Canvas& l, float dir, float s, Color col) {
  l.Fill(Path::Stroke({{-dir * s * 0.25F, s * 0.5F}, {dir * s * 0.3F, 0}, {-dir * s * 0.25F, -s * 0.5F}}, s * 0.28F),
         col);
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius, starting with an
// outer one straight up. The inner argument is a fraction of r, not a length: r = 54 with inner =
// 0.48 puts the notches 25.9 px from the centre.
void Star(Canvas& l, Vec2 c, float r, float inner, Paint paint) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float rr = i % 2 == 0 ? r : r * inner;
    pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  // Round the points a little by stroking the outline in the same paint.
  Path star = Path::Polygon(pts);
  l.Fill(star, paint);
  l.Fill(star.Outline(r * 0.12F), paint);
}

namespace {

void Gear(Canvas& l, float r, Color col) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 64; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 64;
    // cos(8a) goes through eight cycles in a turn, which gives eight teeth of eight samples each.
    // Three samples of a cycle (cosine 1 and twice 0.71) lie on the full radius and five on 0.78
    // of it. The limit is 0.2 and not 0 because two samples fall where the cosine is zero, and
    // rounding could put those on either side.
    const float tooth = std::cos(a * 8) > 0.2F ? 1.0F : 0.78F;
    pts.push_back({r * tooth * std::cos(a), r * tooth * std::sin(a)});
  }
  l.Fill(Path::Polygon(pts), col);
  l.Fill(Path::Polygon(pts).Outline(r * 0.1F), col);
  l.Fill(Path::Circle({0, 0}, r * 0.34F), Color{0, 0, 0, 1}, 1, Blend::Erase);
}

// The body is the same for both states; on adds two sound waves to its right and off puts a cross
// there.
void Speaker(Canvas& l, float s, Color col, bool on) {
  l.Fill(Path::Polygon({{-s * 0.5F, -s * 0.18F},
                        {-s * 0.5F, s * 0.18F},
                        {-s * 0.2F, s * 0.18F},
                        {s * 0.1F, s * 0.45F},
                        {s * 0.1F, -s * 0.45F},
                        {-s * 0.2F, -s * 0.18F}}),
         col);
  if (on) {
    for (int i = 0; i < 2; ++i) {
      const float r = s * (0.3F + 0.18F * static_cast<float>(i));
      std::vector<Vec2> arc;
      for (int k = 0; k <= 12; ++k) {
        // Thirteen points spread the wave evenly from -0.8 to 0.8 radians, both ends included. The
        // arcs are centred on the cone's front edge at x = 0.1s, so for s = 70 their radii are 21
        // and 33.6 px measured from x = 7.
        const float a = -0.8F + 1.6F * static_cast<float>(k) / 12;
        arc.push_back({s * 0.1F + r * std::cos(a), r * std::sin(a)});
      }
      l.Fill(Path::Stroke(arc, s * 0.08F), col);
    }
  } else {
    l.Fill(Path::Stroke({{s * 0.22F, s * 0.2F}, {s * 0.5F, -s * 0.2F}}, s * 0.09F), col);
    l.Fill(Path::Stroke({{s * 0.22F, -s * 0.2F}, {s * 0.5F, s * 0.2F}}, s * 0.09F), col);
  }
}

// The screen is set a little high in the body, leaving a deeper margin below it (0.12s) than above
// it (0.08s). On adds shake lines at both sides; off lays a slash over the phone in the deep rose,
// whatever col is.
void Phone(Canvas& l, float s, Color col, bool on) {
  l.Fill(Path::RoundRect(-s * 0.2F, -s * 0.36F, s * 0.2F, s * 0.36F, s * 0.08F), col);
  l.Fill(Path::RoundRect(-s * 0.14F, -s * 0.24F, s * 0.14F, s * 0.28F, s * 0.03F), Hex(0xFFFFFF));
  if (on) {
    for (float side : {-1.0F, 1.0F}) {
      for (int i = 0; i < 2; ++i) {
        // Multiplying by side mirrors the wavy lines as well as their places. For s = 80 the two
        // lines of a side start 24 and 32 px from the middle.
        const float x = side * s * (0.3F + 0.1F * static_cast<float>(i));
        l.Fill(Path::Stroke({{x, s * 0.2F},
                             {x + side * s * 0.04F, s * 0.07F},
                             {x - side * s * 0.02F, -s * 0.07F},
                             {x + side * s * 0.03F, -s * 0.2F}},
                            s * 0.05F),
               col);
      }
    }
  } else {
    l.Fill(Path::Stroke({{-s * 0.36F, -s * 0.36F}, {s * 0.36F, s * 0.36F}}, s * 0.09F), kRoseDeep);
  }
}

// The pieces overlap, so their order matters: the viewfinder hump merges with the body in col,
// then the white ring, the blue lens and the glint are stacked on it. The colours other than the
// body's are fixed and do not follow col.
void Camera(Canvas& l, float s, Color col) {
  l.Fill(Path::RoundRect(-s * 0.5F, -s * 0.32F, s * 0.5F, s * 0.3F, s * 0.1F), col);
  l.Fill(Path::RoundRect(-s * 0.18F, s * 0.2F, s * 0.18F, s * 0.42F, s * 0.06F), col);
  l.Fill(Path::Circle({0, -s * 0.02F}, s * 0.22F), Hex(0xFFFFFF));
  l.Fill(Path::Circle({0, -s * 0.02F}, s * 0.14F), Hex(0x6DB6E8));
  l.Fill(Path::Circle({-s * 0.05F, s * 0.03F}, s * 0.05F), Hex(0xFFFFFF));
  l.Fill(Path::Circle({s * 0.36F, s * 0.18F}, s * 0.05F), kGold);
}

// Paints the faces that share neither eyes nor mouth with one another, so each case draws its own.
// A kind other than 4, 5 or 6 lands in the default face. The disc and the final gloss are common
// to them and use the same values as in Emoji, so a change to either should be made in both.
void MoreEmoji(Canvas& l, int kind, float r) {
  l.Fill(Path::Circle({0, 0}, r), Paint::Radial({-r * 0.3F, r * 0.35F}, r * 1.4F,
                                                {{0, Hex(0xFFE88A)}, {0.6F, Hex(0xFFCB45)}, {1, Hex(0xF2A22E)}}));
  const Color ink = Hex(0x6B3A1E);
  // The middle point is lower than the ends, so the lid curves downwards. The laughing eyes in
  // Emoji bend the other way.
  auto closed = [&](Vec2 e) {
    l.Fill(Path::Stroke({e + Vec2{-r * 0.16F, r * 0.02F}, e + Vec2{0, -r * 0.08F}, e + Vec2{r * 0.16F, r * 0.02F}},
                        r * 0.08F),
           ink);
  };
  // The size factor scales the pupil, its glint and the glint's offset together, so the eye keeps
  // its look at other sizes.
  auto dot = [&](Vec2 e, float size) {
    l.Fill(Path::Ellipse(e, r * 0.1F * size, r * 0.14F * size), ink);
    l.Fill(Path::Circle(e + Vec2{-r * 0.03F, r * 0.05F} * size, r * 0.035F * size), Hex(0xFFFFFF));
  };
  // One closed curve from the bottom tip at c.y - s, up the left lobe to the notch at c.y + 0.45s,
  // and back down the mirrored right lobe. The point c therefore lies inside the heart, below the
  // notch.
  auto heart = [&](Vec2 c, float s, Color col) {
    Path h;
    h.MoveTo({c.x, c.y - s})
        .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
        .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
    l.Fill(h, col);
  };
  const Vec2 le{-r * 0.36F, r * 0.18F}, re{r * 0.36F, r * 0.18F};
  switch (kind) {
    case 4: {  // wink with a grin
      dot(le, 1);
      closed(re);
      Path mouth;
      mouth.MoveTo({-r * 0.4F, -r * 0.14F})
          .CubicTo({-r * 0.2F, -r * 0.2F}, {r * 0.2F, -r * 0.2F}, {r * 0.4F, -r * 0.14F})
          .CubicTo({r * 0.3F, -r * 0.52F}, {-r * 0.3F, -r * 0.52F}, {-r * 0.4F, -r * 0.14F});
      l.Fill(mouth, Hex(0x8E2D3A));
      l.Fill(Path::Ellipse({r * 0.12F, -r * 0.4F}, r * 0.14F, r * 0.1F), Hex(0xF27A88), 1, Blend::Atop);
      break;
    }
    case 5: {  // blowing a kiss
      closed(le);
      closed(re);
      // The lips are one zigzag stroke: x swings between -0.02r and 0.1r while y drops by 0.08r a
      // step, which reads as a small "3".
      l.Fill(Path::Stroke({{-r * 0.02F, -r * 0.18F},
                           {r * 0.1F, -r * 0.26F},
                           {-r * 0.02F, -r * 0.34F},
                           {r * 0.1F, -r * 0.42F},
                           {-r * 0.02F, -r * 0.5F}},
                          r * 0.08F),
             Hex(0x8E2D3A));
      for (float side : {-1.0F, 1.0F})
        l.Fill(Path::Ellipse({side * r * 0.55F, -r * 0.12F}, r * 0.14F, r * 0.08F), WithAlpha(Hex(0xFF7B95), 0.6F));
      heart({r * 0.62F, -r * 0.42F}, r * 0.2F, Hex(0xF0406E));
      break;
    }
    case 6: {  // cool, in sunglasses
      for (const Vec2 e : {le, re}) {
        l.Fill(Path::RoundRect(e.x - r * 0.26F, e.y - r * 0.16F, e.x + r * 0.26F, e.y + r * 0.14F, r * 0.1F),
               Hex(0x3A2A40));
        l.Fill(Path::Ellipse(e + Vec2{-r * 0.1F, r * 0.04F}, r * 0.08F, r * 0.04F, 0.4F),
               WithAlpha(Hex(0xFFFFFF), 0.7F));
      }
      // The lenses end 0.1r from the middle, so a bridge reaching 0.2r to each side overlaps both
      // and leaves no gap.
      l.Fill(Path::Stroke({{-r * 0.2F, r * 0.26F}, {r * 0.2F, r * 0.26F}}, r * 0.07F), Hex(0x3A2A40));
      // The right end is higher than the left (-0.2r against -0.3r), which makes the smile
      // lopsided.
      auto smirk = SampleBezier({-r * 0.3F, -r * 0.3F}, {-r * 0.1F, -r * 0.4F}, {r * 0.15F, -r * 0.36F},
                                {r * 0.36F, -r * 0.2F}, 14);
      l.Fill(Path::Stroke(smirk, r * 0.08F), ink);
      break;
    }
    default: {  // wow: wide eyes, a round mouth, sparkles
      for (const Vec2 e : {le, re}) {
        l.Fill(Path::Ellipse(e, r * 0.16F, r * 0.2F), Hex(0xFFFFFF));
        dot(e + Vec2{0, -r * 0.02F}, 0.9F);
      }
      l.Fill(Path::Ellipse({0, -r * 0.38F}, r * 0.14F, r * 0.18F), Hex(0x8E2D3A));
      l.Fill(Path::Ellipse({0, -r * 0.46F}, r * 0.09F, r * 0.07F), Hex(0xF27A88), 1, Blend::Atop);
      // The sparkles are placed off the disc, about 1.14r and 1.10r from its centre, so the canvas
      // needs room beyond the face's radius.
      for (const Vec2 p : {Vec2{-r * 0.9F, r * 0.7F}, Vec2{r * 0.95F, r * 0.55F}})
        Star(l, p, r * 0.18F, 0.4F, Hex(0xFFF3B0));
      break;
    }
  }
  l.Fill(Path::Ellipse({-r * 0.35F, r * 0.6F}, r * 0.25F, r * 0.1F, 0.4F), WithAlpha(Hex(0xFFFFFF), 0.6F));
}

// Faces for the celebration: 0 heart eyes, 1 star eyes, 2 laughing, 3 party, 4 wink,
// 5 kiss, 6 cool, 7 wow.
void Emoji(Canvas& l, int kind, float r) {
  // Kinds 4 and up leave here before anything is painted, since MoreEmoji draws its own disc. The
  // kinds that stay share one open grin and differ in the eyes and in what is added afterwards.
  if (kind >= 4) return MoreEmoji(l, kind, r);
  l.Fill(Path::Circle({0, 0}, r), Paint::Radial({-r * 0.3F, r * 0.35F}, r * 1.4F,
                                                {{0, Hex(0xFFE88A)}, {0.6F, Hex(0xFFCB45)}, {1, Hex(0xF2A22E)}}));
  const Color ink = Hex(0x6B3A1E);
  auto heart = [&](Vec2 c, float s, Color col) {
    Path h;
    h.MoveTo({c.x, c.y - s})
        .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
        .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
    l.Fill(h, col);
  };
  // Kinds 2 and 3 share the same laughing eyes, strokes with a raised middle; tears or a hat tell
  // them apart further down.
  for (float side : {-1.0F, 1.0F}) {
    const Vec2 e{side * r * 0.36F, r * 0.18F};
    if (kind == 0) heart(e, r * 0.22F, Hex(0xF0406E));
    if (kind == 1) Star(l, e, r * 0.24F, 0.45F, Hex(0xFF8A3D));
    if (kind == 2 || kind == 3) {
      auto pts =
          std::vector<Vec2>{e + Vec2{-r * 0.16F, -r * 0.04F}, e + Vec2{0, r * 0.1F}, e + Vec2{r * 0.16F, -r * 0.04F}};
      l.Fill(Path::Stroke(pts, r * 0.08F), ink);
    }
  }
  Path mouth;
  mouth.MoveTo({-r * 0.45F, -r * 0.12F})
      .CubicTo({-r * 0.2F, -r * 0.2F}, {r * 0.2F, -r * 0.2F}, {r * 0.45F, -r * 0.12F})
      .CubicTo({r * 0.35F, -r * 0.6F}, {-r * 0.35F, -r * 0.6F}, {-r * 0.45F, -r * 0.12F});
  l.Fill(mouth, Hex(0x8E2D3A));
  l.Fill(Path::Ellipse({0, -r * 0.45F}, r * 0.2F, r * 0.1F), Hex(0xF27A88), 1, Blend::Atop);
  if (kind == 2) {
    // The tilt is multiplied by side too, so the two tears lean as mirror images.
    for (float side : {-1.0F, 1.0F})
      l.Fill(Path::Ellipse({side * r * 0.62F, r * 0.02F}, r * 0.1F, r * 0.16F, side * 0.4F), Hex(0x7CC8F5));
  }
  l.Fill(Path::Ellipse({-r * 0.35F, r * 0.6F}, r * 0.25F, r * 0.1F, 0.4F), WithAlpha(Hex(0xFFFFFF), 0.6F));
  if (kind == 3) {
    l.Fill(Path::Polygon({{-r * 0.3F, r * 0.75F}, {r * 0.35F, r * 0.95F}, {r * 0.2F, r * 1.6F}}), Hex(0x8F7BF0));
    l.Fill(Path::Circle({r * 0.2F, r * 1.6F}, r * 0.12F), kGold);
  }
}

}  // namespace

// Each sprite is drawn on a canvas of its own, so most blocks can be moved or changed alone. The
// names are built or chosen here as plain strings, and a renamed sprite must be renamed wherever
// it is looked up.
void AddUi(AssetSet& set) {
  {
    Canvas c = Centred(170, 170);
    RoundButton(c, 70, kRose);
    Add(set, "ui_button_base", std::move(c));
  }
  {
    Canvas c = Centred(190, 190);
    Canvas l = Centred(190, 190);
    l.Fill(Path::Circle({0, 0}, 84).Outline(10), kGold);
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      Star(l, {84 * std::cos(a), 84 * std::sin(a)}, 9, 0.45F, Hex(0xFFF3B0));
    }
    // The ring and its stars go on a layer of their own so that the glow can be made from their
    // combined shape. The glow is drawn first and the layer over it, which keeps the ring crisp.
    c.DrawShadow(l, 0, 0, 8, WithAlpha(kGold, 0.9F));
    c.DrawLayer(l);
    Add(set, "ui_button_selected", std::move(c));
  }
  {
    // The well a tool button sits in on the tray front: a round hollow in the tray's
    // pink, shaded at its top edge and lit at its lower rim.
    const Color tray = Hex(0xF6B7C8);
    Canvas c = Centred(190, 190);
    c.Fill(Path::Circle({0, 0}, 88), Shade(tray, 0.25F));
    c.Fill(Path::Circle({0, -2}, 85),
           Paint::Linear({0, 85}, {0, -85}, {{0, Shade(tray, -0.28F)}, {1, Shade(tray, -0.08F)}}));
    c.Fill(Path::Circle({0, -2}, 85).Outline(3), WithAlpha(Shade(tray, -0.4F), 0.8F));
    Add(set, "ui_tray_slot", std::move(c));
  }
  // One icon per tool, drawn from the tool sprite itself.
  nlohmann::json icons = nlohmann::json::object();
  // Pairs a tool sprite with the tilt of its icon. A name listed here must already be in the set
  // and must begin with the five characters "tool_", because the loop below cuts off that many.
  const std::pair<const char*, float> tilts[] = {
      {"tool_sponge", 0.0F},   {"tool_shower", 0.0F},   {"tool_towel", 0.0F},         {"tool_dryer", 0.15F},
      {"tool_comb", 0.6F},     {"tool_scissors", 0.0F}, {"tool_trimmer", -0.5F},      {"tool_grower", 0.0F},
      {"tool_curler1", -0.6F}, {"tool_curler2", -0.6F}, {"tool_straightener", -0.5F},
  };
  for (const auto& [tool, tilt] : tilts) {
    Canvas c = Centred(120, 120);
    FitImage(c, *set.Sprite(tool).image, 104, tilt);
    // Adding 5 to the pointer skips "tool_", so "tool_comb" yields "icon_comb". The manifest entry
    // uses the same short key: "comb" maps to "icon_comb".
    const std::string name = std::string("icon_") + (tool + 5);
    Add(set, name, std::move(c));
    icons[tool + 5] = name;
  }
  // One spray icon for each of the eight paint colours, numbered like the sprites they come from.
  // They are not put in the icons map, so they are found by building the name from the number.
  for (int k = 0; k < 8; ++k) {
    Canvas c = Centred(120, 120);
    FitImage(c, *set.Sprite("tool_spray_k" + std::to_string(k)).image, 100, -0.3F);
    const std::string name = "icon_spray_k" + std::to_string(k);
    Add(set, name, std::move(c));
  }
  // Colour chips for the colour buttons.
  for (int k = 0; k < 8; ++k) {
    Canvas c = Centred(120, 120);
    // The index runs from 0 to 7, so the palette must hold at least eight colours, in the same
    // order as the k numbers in the sprite names.
    const Color col = Hex(kHairPalette[static_cast<size_t>(k)].rgb);
    Outlined(c, kUiOutline, OutlineOf(col), [&](Canvas& l) {
      l.Fill(Path::Circle({0, 0}, 44),
             Paint::Radial({-14, 16}, 60, {{0, Shade(col, 0.45F)}, {0.7F, col}, {1, Shade(col, -0.2F)}}));
      l.Fill(Path::Ellipse({-14, 20}, 14, 7, 0.5F), WithAlpha(Hex(0xFFFFFF), 0.7F));
    });
    Add(set, "icon_colour_k" + std::to_string(k), std::move(c));
  }
  // The assignment copies the map, so it has to come after the loop that fills it. Entries added
  // to icons later would not reach the manifest.
  set.Manifest()["toolIcons"] = icons;

  for (int dir : {-1, 1}) {
    Canvas c = Centred(150, 150);
    RoundButton(c, 60, kMint);
    Outlined(c, 3, Shade(kMint, -0.5F),
             [&](Canvas& l) { Chevron(l, static_cast<float>(dir), 54, Shade(kMint, -0.2F)); });
    Add(set, dir < 0 ? "ui_arrow_left" : "ui_arrow_right", std::move(c));
  }
  {
    Canvas c = Centred(150, 150);
    RoundButton(c, 60, kRose);
    std::vector<Vec2> arc;
    for (int k = 0; k <= 30; ++k) {
      // The arc runs from 0.5 to 5.4 radians, about 281 degrees, and leaves its gap at the lower
      // right.
      const float a = 0.5F + 4.9F * static_cast<float>(k) / 30;
      arc.push_back({30 * std::cos(a), 30 * std::sin(a)});
    }
    c.Fill(Path::Stroke(arc, 11), kRose);
    // The arrowhead sits on the arc's first point, about (26, 14), with its tip pointing down into
    // the gap, so the sign reads as turning clockwise. Changing the start angle means reshaping
    // the head as well.
    const Vec2 e = arc.front();
    c.Fill(Path::Polygon({e + Vec2{-16, 8}, e + Vec2{14, 12}, e + Vec2{4, -18}}), kRose);
    Add(set, "ui_restart", std::move(c));
  }
  {
    Canvas c = Centred(150, 150);
    RoundButton(c, 60, Hex(0xA58BE8));
    Gear(c, 34, Hex(0xA58BE8));
    Add(set, "ui_settings", std::move(c));
  }
  {
    Canvas c = Centred(170, 170);
    RoundButton(c, 70, Hex(0x6DB6E8));
    Camera(c, 80, Hex(0x5B7FD1));
    Add(set, "ui_photo", std::move(c));
  }
  {
    Canvas c = Centred(150, 150);
    RoundButton(c, 56, kRoseDeep);
    c.Fill(Path::Stroke({{-16, -16}, {16, 16}}, 11), kRoseDeep);
    c.Fill(Path::Stroke({{-16, 16}, {16, -16}}, 11), kRoseDeep);
    Add(set, "ui_close", std::move(c));
  }
  {
    Canvas c = Centred(820, 580);
    Panel(c, 780, 540, 60);
    Outlined(c, kUiOutline, kRoseDeep, [&](Canvas& l) {
      // The panel's top edge is at y = 270, so the ribbon, from 196 to 290, straddles it. Drawing
      // it after the panel lets it cover the trim dots at y = 244 behind the title.
      const auto& [x0, y0, x1, y1] = kSettingsRibbon;
      l.Fill(Path::RoundRect(x0, y0, x1, y1, 46),
             Paint::Linear({0, y1}, {0, y0}, {{0, Shade(kRose, 0.2F)}, {1, kRose}}));
    });
    Add(set, "ui_settings_panel", std::move(c));
  }
  {
    // The no-internet panel's picture: a Wi-Fi sign with its outer bars gone pale, and
    // a rose badge with a cross on its corner.
    Canvas c = Centred(240, 240);
    RoundButton(c, 96, Hex(0x6DB6E8));
    const Color signal = Hex(0x5B7FD1);
    const Vec2 base{-6, -40};
    Outlined(c, 3, Shade(signal, -0.45F), [&](Canvas& l) {
      l.Fill(Path::Circle(base, 11), signal);
      const float radii[3] = {30, 54, 78};
      for (int i = 0; i < 3; ++i) {
        std::vector<Vec2> arc;
        for (int k = 0; k <= 24; ++k) {
          // Sweeps from 45 to 135 degrees, a quarter turn centred on straight up, so the bars open
          // upwards from the base dot.
          const float a = kPi * (0.25F + 0.5F * static_cast<float>(k) / 24);
          arc.push_back(base + Vec2{radii[i] * std::cos(a), radii[i] * std::sin(a)});
        }
        // The inner bar keeps the full colour. The others are mixed towards cream by 0.65 for i =
        // 1 and 0.85 for i = 2, so the sign fades outwards.
        l.Fill(Path::Stroke(arc, 13), i == 0 ? signal : Mix(signal, kCream, 0.45F + 0.2F * static_cast<float>(i)));
      }
    });
    Outlined(
        c, kUiOutline, Shade(kRoseDeep, -0.4F),
        [&](Canvas& l) {
          // The badge has its own Outlined call after the sign's, so its outline and shadow lie
          // over the button. It reaches about 104 px from the centre, past the button's radius of
          // 96.
          const Vec2 at{54, -50};
          l.Fill(Path::Circle(at, 30),
                 Paint::Linear(at + Vec2{0, 30}, at - Vec2{0, 30}, {{0, Shade(kRose, 0.15F)}, {1, kRoseDeep}}));
          l.Fill(Path::Stroke({at + Vec2{-11, -11}, at + Vec2{11, 11}}, 9), Hex(0xFFFFFF));
          l.Fill(Path::Stroke({at + Vec2{-11, 11}, at + Vec2{11, -11}}, 9), Hex(0xFFFFFF));
        },
        -3, 4, 0.3F);
    Add(set, "ui_no_internet", std::move(c));
  }
  // Makes the on and off pictures of a pair with the same sizes, so one can replace the other
  // without a shift. Off swaps the mint for greys.
  for (bool on : {true, false}) {
    Canvas s = Centred(160, 160);
    RoundButton(s, 64, on ? kMint : Hex(0xC9B8C8));
    Speaker(s, 70, on ? Shade(kMint, -0.45F) : Hex(0x8E7A8C), on);
    Add(set, on ? "ui_sound_on" : "ui_sound_off", std::move(s));
    Canvas v = Centred(160, 160);
    RoundButton(v, 64, on ? kMint : Hex(0xC9B8C8));
    Phone(v, 80, on ? Shade(kMint, -0.45F) : Hex(0x8E7A8C), on);
    Add(set, on ? "ui_vibration_on" : "ui_vibration_off", std::move(v));
    Canvas t = Centred(180, 100);
    Outlined(t, kUiOutline, Hex(0x8E6A86), [&](Canvas& l) {
      l.Fill(Path::RoundRect(-80, -36, 80, 36, 36), on ? kMint : Hex(0xDCCFDA));
      // A faint dark band along the top makes the track look sunken. It fades out 40 percent of
      // the way down, at y = 7.2.
      l.Fill(
          Path::RoundRect(-80, -36, 80, 36, 36),
          Paint::Linear({0, 36}, {0, -36}, {{0, WithAlpha(Hex(0x000000), 0.12F)}, {0.4F, WithAlpha(Hex(0x000000), 0)}}),
          1, Blend::Atop);
      // At 44 px from the middle, a knob of radius 30 ends at 74 in a track that ends at 80. That
      // 6 px gap matches the one above and below it.
      const float kx = on ? 44 : -44;
      l.Fill(Path::Circle({kx, 0}, 30), Paint::Linear({0, 30}, {0, -30}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF1E6EE)}}));
    });
    Add(set, on ? "ui_toggle_on" : "ui_toggle_off", std::move(t));
  }
  {
    Canvas c = Centred(440, 150);
    PillButton(c, 400, 116, kMint);
    Outlined(c, 3, Shade(kMint, -0.5F), [&](Canvas& l) {
      Chevron(l, 1, 46, Hex(0xFFFFFF));
      // Save and Restore confine the 34 px shift to the second arrow.
      l.Save();
      l.Translate(34, 0);
      Chevron(l, 1, 46, Hex(0xFFFFFF));
      l.Restore();
    });
    Add(set, "ui_next", std::move(c));
    Canvas f = Centred(440, 150);
    PillButton(f, 400, 116, kRose);
    Outlined(f, 3, kRoseDeep, [&](Canvas& l) {
      l.Fill(Path::Stroke({{-30, 0}, {-8, -22}, {34, 22}}, 16), Hex(0xFFFFFF));
    });
    Add(set, "ui_final", std::move(f));
    Canvas w = Centred(440, 150);
    PillButton(w, 400, 116, kRose);
    Add(set, "ui_wide_button", std::move(w));
  }
  for (bool full : {false, true}) {
    Canvas c = Centred(130, 130);
    // Both states use the same radius and notch depth, so a star can fill up in place; the outline
    // and paint differ.
    Outlined(c, kUiOutline, full ? Hex(0xD48A17) : Hex(0xB9A1B4), [&](Canvas& l) {
      if (full) {
        Star(l, {0, 0}, 54, 0.48F, Paint::Linear({0, 54}, {0, -54}, {{0, Hex(0xFFE680)}, {1, Hex(0xFFAE2E)}}));
        l.Fill(Path::Ellipse({-14, 18}, 12, 6, 0.6F), WithAlpha(Hex(0xFFFFFF), 0.8F), 1, Blend::Atop);
      } else {
        Star(l, {0, 0}, 54, 0.48F, Hex(0xE9DDE6));
      }
    });
    Add(set, full ? "ui_star_full" : "ui_star_empty", std::move(c));
  }
  for (int k = 0; k < 4; ++k) {
    Canvas c = Centred(150, 160);
    c.Translate(0, -8);
    Outlined(c, kUiOutline, Hex(0xB9661E), [&](Canvas& l) { Emoji(l, k, 58); });
    // The order must follow the kind numbers in Emoji, since k picks both the face and its name.
    const char* names[] = {"emoji_heart_eyes", "emoji_star_eyes", "emoji_laugh", "emoji_party"};
    Add(set, names[k], std::move(c));
  }
  for (int k = 4; k < 8; ++k) {
    Canvas c = Centred(150, 160);
    c.Translate(0, -8);
    Outlined(c, kUiOutline, Hex(0xB9661E), [&](Canvas& l) { Emoji(l, k, 58); });
    // This list starts at kind 4, hence the index k - 4: k = 6 draws the sunglasses and takes
    // "emoji_cool".
    const char* names[] = {"emoji_wink", "emoji_kiss", "emoji_cool", "emoji_wow"};
    Add(set, names[k - 4], std::move(c));
  }
  {
    Canvas c = Centred(1040, 720);
    Canvas l = Centred(1040, 720);
    l.Fill(Path::RoundRect(-500, -340, 500, 340, 30), Hex(0xFFFFFF));
    // Cuts the window for the picture out of the white card, leaving 40 px at the sides and top
    // and 90 px below for the stars. It must come before the two pink outlines, or it would eat
    // into the inner one, and it is done on a separate layer so that the shadow is cast by the
    // card with its hole.
    l.Fill(Path::RoundRect(-460, -250, 460, 300, 12), Color{0, 0, 0, 1}, 1, Blend::Erase);
    l.Fill(Path::RoundRect(-500, -340, 500, 340, 30).Outline(6), Hex(0xF2C4D4));
    l.Fill(Path::RoundRect(-460, -250, 460, 300, 12).Outline(4), Hex(0xF2C4D4));
    for (int i = 0; i < 3; ++i) {
      const float x = -300.0F + static_cast<float>(i) * 300.0F;
      Star(l, {x, -296}, 16, 0.45F, i == 1 ? kRose : kGold);
    }
    // Each strip of tape is moved and turned inside its own Save and Restore. Without them the
    // second strip's move would start from the first one's place and angle.
    l.Save();
    l.Translate(-440, 320);
    l.Rotate(0.6F);
    l.Fill(Path::RoundRect(-70, -22, 70, 22, 6), WithAlpha(Hex(0xFFE8A8), 0.85F));
    l.Restore();
    l.Save();
    l.Translate(440, 320);
    l.Rotate(-0.6F);
    l.Fill(Path::RoundRect(-70, -22, 70, 22, 6), WithAlpha(Hex(0xFFE8A8), 0.85F));
    l.Restore();
    c.DrawShadow(l, 0, -10, 14, WithAlpha(kShadow, 0.4F));
    c.DrawLayer(l);
    Add(set, "ui_photo_frame", std::move(c));
  }
  {
    Canvas c = Centred(64, 64);
    c.Fill(Path::RoundRect(-32, -32, 32, 32, 0), Hex(0xFFFFFF));
    Add(set, "ui_flash", std::move(c));
  }
  {
    // Loading screen: a full reference-screen backdrop with a soft pattern and a card.
    Canvas c = Centred(1920, 1080);
    c.Fill(Path::RoundRect(-960, -540, 960, 540, 0),
           Paint::Linear({0, 540}, {0, -540}, {{0, Hex(0xFFD3E2)}, {1, Hex(0xF7B4CB)}}));
    for (int j = -5; j <= 5; ++j) {
      for (int i = -10; i <= 10; ++i) {
        // Odd rows are shifted by half a step, giving a staggered pattern. For negative odd rows j
        // % 2 is -1, which still counts as true, so the rows below the middle are shifted too.
        const float x = static_cast<float>(i) * 100.0F + (j % 2 ? 50.0F : 0.0F), y = static_cast<float>(j) * 100.0F;
        if ((i + j) % 3 == 0) {
          Star(c, {x, y}, 14, 0.45F, WithAlpha(Hex(0xFFFFFF), 0.35F));
        } else {
          c.Fill(Path::Circle({x, y}, 6), WithAlpha(Hex(0xFFFFFF), 0.3F));
        }
      }
    }
    // This white glow is painted over the pattern, so it softens the stars and dots most in the
    // middle and fades out towards the edge.
    c.Fill(Path::Ellipse({0, 0}, 900, 500),
           Paint::Radial({0, 0}, 900, {{0, WithAlpha(Hex(0xFFFFFF), 0.35F)}, {1, WithAlpha(Hex(0xFFFFFF), 0)}}, 0.55F));
    Add(set, "ui_loading_panel", std::move(c));
  }
  {
    Canvas c = Centred(180, 180);
    for (int i = 0; i < 10; ++i) {
      // The first dot is at the top and the angle falls by 36 degrees a step, so the tail runs
      // clockwise from it. With t going from 0 to 0.9, the radius shrinks from 16 to 8.8 and the
      // opacity from 1 to 0.325, so the last dot still shows.
      const float a = kPi / 2 - static_cast<float>(i) * 2 * kPi / 10;
      const float t = static_cast<float>(i) / 10.0F;
      c.Fill(Path::Circle({62 * std::cos(a), 62 * std::sin(a)}, 16 - 8 * t),
             WithAlpha(Mix(kRose, Hex(0xA58BE8), t), 1 - 0.75F * t));
    }
    Add(set, "ui_spinner", std::move(c));
  }
  {
    // The loading panel's progress: a cream groove and the rose fill that runs along it.
    Canvas track = Centred(680, 64);
    Outlined(
        track, kUiOutline, kRoseDeep,
        [&](Canvas& l) {
          l.Fill(Path::RoundRect(-328, -26, 328, 26, 26),
                 Paint::Linear({0, 26}, {0, -26}, {{0, Hex(0xF3D7E1)}, {1, kCream}}));
        },
        -3, 4, 0.25F);
    Add(set, "ui_loading_track", std::move(track));
    Canvas fill = Centred(640, 36);
    // The fill is 10 px smaller than the track's groove on all sides (318 by 16 against 328 by 26,
    // as half sizes), so the groove shows as an even border when the bar is full. Resize the two
    // together.
    fill.Fill(Path::RoundRect(-318, -16, 318, 16, 16),
              Paint::Linear({0, 16}, {0, -16}, {{0, Shade(kRose, 0.2F)}, {1, kRoseDeep}}));
    fill.Fill(Path::RoundRect(-306, 4, 306, 11, 4), WithAlpha(Hex(0xFFFFFF), 0.45F));
    Add(set, "ui_loading_fill", std::move(fill));
  }
  {
    // The canvas is 40 px larger than the panel both ways, as for the settings panel, which leaves
    // 20 px a side for the outline and shadow.
    Canvas c = Centred(660, 460);
    Panel(c, 620, 420, 54);
    Add(set, "ui_panel", std::move(c));
  }
}

}  // namespace art
