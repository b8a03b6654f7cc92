/*
 * Draws the sprites for the selection screen, album, photo flow and some settings buttons as
 * vector paths, then records their names and placement in the manifest. The small helpers paint
 * into whatever transform the canvas has at that moment, with y pointing up, so AddScreens
 * positions a shape by translating first or by passing a centre and a scale. AddScreens builds one
 * canvas per sprite and moves it into the asset set, which leaves the local canvas unusable
 * afterwards. The client cards read the "characters" entries of the manifest, so the clients must
 * be in the set first. Several manifest numbers repeat geometry drawn here, and the two have to
 * change together.
 */
#include "assets/Screens.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/Compose.h"
#include "assets/Style.h"
#include "assets/Ui.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kSky = Hex(0x6DB6E8);
const Color kPlum = Hex(0x6B3A5A);
const Color kSkin = Hex(0xFFDCC6);

// For sprites whose pivot is the middle of the canvas. The backdrop, the hand and the viewfinder
// corner call AddSprite themselves because they pass an explicit pivot point.
void Add(AssetSet& set, const std::string& name, Canvas c) { set.AddCentredSprite("ui/screens", name, std::move(c)); }

// Starts and ends at the bottom tip, `s` below the centre, and the two curves mirror each other
// about c.x. They meet in the notch at 0.45 s above the centre, so `s` is the depth of the tip,
// not the full height.
Path Heart(Vec2 c, float s) {
  Path h;
  h.MoveTo({c.x, c.y - s})
      .CubicTo({c.x - s * 1.6F, c.y + s * 0.1F}, {c.x - s * 0.7F, c.y + s * 1.2F}, {c.x, c.y + s * 0.45F})
      .CubicTo({c.x + s * 0.7F, c.y + s * 1.2F}, {c.x + s * 1.6F, c.y + s * 0.1F}, {c.x, c.y - s});
  return h;
}

void Sparkle(Canvas& c, Vec2 p, float r, Color col) {
  // Eight corners: four points at distance r on the axes and four inner ones at 0.22 r along both
  // x and y. With r = 10 the inner corners sit at (2.2, 2.2) and so on; a larger factor makes a
  // fatter star.
  c.Fill(Path::Polygon({p + Vec2{0, r}, p + Vec2{r * 0.22F, r * 0.22F}, p + Vec2{r, 0}, p + Vec2{r * 0.22F, -r * 0.22F},
                        p + Vec2{0, -r}, p + Vec2{-r * 0.22F, -r * 0.22F}, p + Vec2{-r, 0},
                        p + Vec2{-r * 0.22F, r * 0.22F}}),
         col);
}

// The letters "AD" in strokes, centred, `h` high.
void AdLetters(Canvas& l, Vec2 c, float h, Color col) {
  const float w = h * 0.36F, sw = h * 0.2F;
  const Vec2 a = c + Vec2{-w * 1.3F, 0};
  l.Fill(Path::Stroke({a + Vec2{-w, -h / 2}, a + Vec2{0, h / 2}, a + Vec2{w, -h / 2}}, sw), col);
  // The crossbar ends at half of w, while the legs are 0.62 w from the middle at this height, so
  // the gap is left for the thickness of the strokes to cover.
  l.Fill(Path::Stroke({a + Vec2{-w * 0.5F, -h * 0.12F}, a + Vec2{w * 0.5F, -h * 0.12F}}, sw * 0.8F), col);
  const Vec2 d = c + Vec2{w * 0.9F, 0};
  std::vector<Vec2> bowl{d + Vec2{-w * 0.6F, h / 2}};
  // Thirteen points from t = pi/2 down to -pi/2, where the cosine is never negative, so the bowl
  // bulges to the right and runs from top to bottom. The spine's top corner is already in the list
  // before it.
  for (int i = 0; i <= 12; ++i) {
    const float t = kPi * (0.5F - static_cast<float>(i) / 12.0F);
    bowl.push_back(d + Vec2{w * 0.2F + w * 0.75F * std::cos(t), h / 2 * std::sin(t)});
  }
  bowl.push_back(d + Vec2{-w * 0.6F, -h / 2});
  // Repeats the first point so that the stroke returns up the spine and closes the letter.
  bowl.push_back(d + Vec2{-w * 0.6F, h / 2});
  l.Fill(Path::Stroke(bowl, sw), col);
}

// A small "AD" tag with a play mark: the sign of a rewarded ad.
void AdTag(Canvas& c, Vec2 at, float s) {
  Outlined(c, 3, Hex(0x8A5A00), [&](Canvas& l) {
    l.Fill(Path::RoundRect(at.x - 46 * s, at.y - 22 * s, at.x + 46 * s, at.y + 22 * s, 12 * s),
           Paint::Linear(at + Vec2{0, 22 * s}, at - Vec2{0, 22 * s}, {{0, Hex(0xFFE27A)}, {1, Hex(0xFFB938)}}));
    l.Fill(Path::Polygon({at + Vec2{-36 * s, -10 * s}, at + Vec2{-36 * s, 10 * s}, at + Vec2{-20 * s, 0}}),
           Hex(0xFFFFFF));
    // Shifted right to clear the play mark. At s = 1 the triangle ends at x = -20 and the left
    // foot of the A starts near x = -10.
    AdLetters(l, at + Vec2{10 * s, 0}, 24 * s, Hex(0x7A3E00));
  });
}

void Padlock(Canvas& c, Vec2 at, float s) {
  const Color gold = Hex(0xFFC94D);
  Outlined(
      c, 4, Shade(gold, -0.55F),
      [&](Canvas& l) {
        std::vector<Vec2> shackle;
        // A half circle of radius 28 s around a point 20 s above `at`, running from the right side
        // over the top to the left.
        for (int i = 0; i <= 20; ++i) {
          const float a = kPi * static_cast<float>(i) / 20.0F;
          shackle.push_back(at + Vec2{28 * s * std::cos(a), 20 * s + 28 * s * std::sin(a)});
        }
        // The arc runs right to left, so the right leg's foot has to go in front of it and the
        // left one behind it; otherwise the stroke would cut across the shackle.
        shackle.insert(shackle.begin(), at + Vec2{28 * s, 0});
        shackle.push_back(at + Vec2{-28 * s, 0});
        l.Fill(Path::Stroke(shackle, 12 * s),
               Paint::Linear(at + Vec2{-30 * s, 0}, at + Vec2{30 * s, 0},
                             {{0, Hex(0xC9CED8)}, {0.4F, Hex(0xFFFFFF)}, {1, Hex(0xAEB4C2)}}));
        // Painted after the shackle, and its top edge at 14 s lies above the feet at 0, so the
        // body hides where the legs end.
        l.Fill(Path::RoundRect(at.x - 44 * s, at.y - 46 * s, at.x + 44 * s, at.y + 14 * s, 14 * s),
               Paint::Linear(at + Vec2{0, 14 * s}, at - Vec2{0, 46 * s},
                             {{0, Shade(gold, 0.3F)}, {1, Shade(gold, -0.15F)}}));
        l.Fill(Path::Circle(at + Vec2{0, -14 * s}, 8 * s), Shade(gold, -0.55F));
        l.Fill(Path::RoundRect(at.x - 3.5F * s, at.y - 32 * s, at.x + 3.5F * s, at.y - 14 * s, 3 * s),
               Shade(gold, -0.55F));
        l.Fill(Path::Ellipse(at + Vec2{-24 * s, 2 * s}, 8 * s, 4 * s, 0.3F), WithAlpha(Hex(0xFFFFFF), 0.7F));
      },
      -4, 6, 0.35F);
}

// A pointing hand seen from the back, the index fingertip at the canvas origin, the
// hand below it and to the right.
void Hand(Canvas& c) {
  const Color skin = kSkin, line = OutlineOf(kSkin);
  c.Save();
  // Turns about the fingertip, which is the origin, so the tip stays put while the hand swings to
  // the right: a point 100 below it moves about 34 sideways.
  c.Rotate(0.35F);
  Outlined(
      c, kUiOutline, line,
      [&](Canvas& l) {
        // The thumb along the left, under the palm.
        l.Fill(Path::Curve({-30, -150}, {-46, -128}, {-52, -108}, {-44, -92}, 30, 24), Shade(skin, -0.04F));
        // The palm and the curled fingers' knuckles.
        l.Fill(Path::RoundRect(-36, -200, 62, -96, 34), skin);
        // The knuckles step right and down: (24, -100), (44, -110), (64, -120). The index finger
        // is painted later and reaches x = 17, so it covers the left edge of the first one, which
        // starts at x = 9.
        for (int i = 0; i < 3; ++i) {
          const float x = 24.0F + 20.0F * static_cast<float>(i);
          const float y = -100.0F - 10.0F * static_cast<float>(i);
          l.Fill(Path::Ellipse({x, y}, 15, 19), Shade(skin, -0.02F));
          l.Fill(Path::Ellipse({x, y}, 15, 19).Outline(2.5F), WithAlpha(line, 0.55F));
        }
        // The index finger, straight up.
        l.Fill(Path::RoundRect(-17, -120, 17, 0, 17), skin);
        // The palm has the same colour as the finger, so without this inner line the part of the
        // finger that lies over the palm would not show.
        l.Fill(Path::RoundRect(-17, -120, 17, 0, 17).Outline(2.5F), WithAlpha(line, 0.55F));
        l.Fill(Path::Ellipse({0, -12}, 10, 8), WithAlpha(Hex(0xFFF1EA), 0.9F));  // the nail
        l.Fill(Path::Stroke(SampleBezier({-8, -62}, {-3, -66}, {3, -66}, {8, -62}, 8), 2), WithAlpha(line, 0.5F));
        // The cuff.
        l.Fill(Path::RoundRect(-40, -236, 66, -194, 14), kSky);
        l.Fill(Path::RoundRect(-40, -206, 66, -196, 5), WithAlpha(Hex(0xFFFFFF), 0.5F));
      },
      -6, 8, 0.3F);
  c.Restore();
  // Tap rings round the fingertip.
  for (float r : {22.0F, 34.0F})
    c.Fill(Path::Circle({0, 0}, r).Outline(4), WithAlpha(Hex(0xFFFFFF), r < 30 ? 0.9F : 0.5F));
}

void Document(Canvas& l, float s, Color col) {
  Path page;
  // The top right corner is cut off between (0.3 s, 0.22 s) and (0.12 s, 0.4 s). The paler
  // triangle below fills the inner side of that cut and reads as the folded corner, so both must
  // use the same points.
  page.MoveTo({-s * 0.3F, -s * 0.4F})
      .LineTo({s * 0.3F, -s * 0.4F})
      .LineTo({s * 0.3F, s * 0.22F})
      .LineTo({s * 0.12F, s * 0.4F});
  page.LineTo({-s * 0.3F, s * 0.4F});
  l.Fill(page, col);
  l.Fill(Path::Polygon({{s * 0.12F, s * 0.4F}, {s * 0.12F, s * 0.22F}, {s * 0.3F, s * 0.22F}}), Shade(col, 0.4F));
  // Text lines at 0.18, 0.04, -0.10 and -0.24 times s. The top one stops at 0.05 s because the
  // fold begins at 0.12 s, just above it.
  for (int i = 0; i < 4; ++i) {
    const float y = s * (0.18F - 0.14F * static_cast<float>(i));
    l.Fill(Path::RoundRect(-s * 0.2F, y - s * 0.025F, s * (i == 0 ? 0.05F : 0.2F), y + s * 0.025F, s * 0.02F),
           Hex(0xFFFFFF));
  }
}

void Shield(Canvas& l, float s, Color col) {
  Path shield;
  // Goes clockwise from the top centre to the right shoulder, the bottom tip, the left shoulder
  // and back. The left half uses the right half's control points with x negated, so an edit on one
  // side needs its mirror on the other.
  shield.MoveTo({0, s * 0.42F})
      .CubicTo({s * 0.16F, s * 0.32F}, {s * 0.3F, s * 0.3F}, {s * 0.36F, s * 0.3F})
      .CubicTo({s * 0.36F, -s * 0.06F}, {s * 0.24F, -s * 0.3F}, {0, -s * 0.44F})
      .CubicTo({-s * 0.24F, -s * 0.3F}, {-s * 0.36F, -s * 0.06F}, {-s * 0.36F, s * 0.3F})
      .CubicTo({-s * 0.3F, s * 0.3F}, {-s * 0.16F, s * 0.32F}, {0, s * 0.42F});
  l.Fill(shield, col);
  l.Fill(Path::Stroke({{-s * 0.14F, 0}, {-s * 0.02F, -s * 0.12F}, {s * 0.17F, s * 0.12F}}, s * 0.08F), Hex(0xFFFFFF));
}

void Photos(Canvas& l, float s) {
  for (int i = 0; i < 2; ++i) {
    l.Save();
    // The first print is tilted further and lies underneath; only the second gets the little
    // figure. Because the rotation comes before the translation, the sideways shift follows the
    // tilted print. Save and Restore keep the first tilt out of the second pass.
    l.Rotate(i == 0 ? 0.25F : -0.1F);
    l.Translate(i == 0 ? -s * 0.06F : s * 0.04F, 0);
    l.Fill(Path::RoundRect(-s * 0.32F, -s * 0.26F, s * 0.32F, s * 0.3F, s * 0.04F), Hex(0xFFFFFF));
    l.Fill(Path::RoundRect(-s * 0.32F, -s * 0.26F, s * 0.32F, s * 0.3F, s * 0.04F).Outline(s * 0.03F), Hex(0xB9A1B4));
    l.Fill(Path::RoundRect(-s * 0.25F, -s * 0.12F, s * 0.25F, s * 0.23F, s * 0.02F),
           Paint::Linear({0, s * 0.23F}, {0, -s * 0.12F}, {{0, Hex(0x9FD8F5)}, {1, Hex(0xFFE1EC)}}));
    if (i == 1) {
      l.Fill(Path::Circle({0, s * 0.07F}, s * 0.08F), Hex(0xF2789F));
      l.Fill(Path::Ellipse({0, -s * 0.1F}, s * 0.13F, s * 0.06F), Hex(0xF2789F));
    }
    l.Restore();
  }
}

void House(Canvas& l, float s, Color col) {
  l.Fill(Path::Polygon({{-s * 0.42F, s * 0.02F}, {0, s * 0.4F}, {s * 0.42F, s * 0.02F}}), col);
  // Same colour as the roof, so it only thickens the roof and lets the eaves stick out further.
  l.Fill(Path::Polygon({{-s * 0.42F, s * 0.02F}, {0, s * 0.4F}, {s * 0.42F, s * 0.02F}}).Outline(s * 0.06F), col);
  // The walls reach up to 0.08 s while the eaves are at 0.02 s. The roof is still wider than the
  // walls at that height, so the overlap leaves no gap between them.
  l.Fill(Path::RoundRect(-s * 0.3F, -s * 0.36F, s * 0.3F, s * 0.08F, s * 0.04F), col);
  l.Fill(Path::RoundRect(-s * 0.09F, -s * 0.36F, s * 0.09F, -s * 0.08F, s * 0.06F), Hex(0xFFFFFF));
  l.Fill(Heart({0, s * 0.14F}, s * 0.07F), Hex(0xFFFFFF));
}

// A ribbon banner for a title, `w` wide.
void Ribbon(Canvas& c, float w, float h, Color col) {
  Outlined(
      c, kUiOutline, Shade(col, -0.5F),
      [&](Canvas& l) {
        for (float side : {-1.0F, 1.0F}) {
          const float x = side * w / 2;
          // The tails come first so that the band covers their inner ends, 70 units inside its
          // edge. `side` mirrors x: the tips reach 40 beyond the band and the notch cuts back to
          // 10.
          l.Fill(Path::Polygon({{x - side * 70, -h * 0.25F},
                                {x + side * 40, -h * 0.25F},
                                {x + side * 10, -h * 0.55F},
                                {x + side * 40, -h * 0.85F},
                                {x - side * 70, -h * 0.85F}}),
                 Shade(col, -0.25F));
        }
        Path band;
        // Top and bottom edges both rise by about 0.11 h in the middle, so the band bends without
        // changing its thickness.
        band.MoveTo({-w / 2, -h * 0.45F}).CubicTo({-w / 4, -h * 0.3F}, {w / 4, -h * 0.3F}, {w / 2, -h * 0.45F});
        band.LineTo({w / 2, h * 0.45F}).CubicTo({w / 4, h * 0.6F}, {-w / 4, h * 0.6F}, {-w / 2, h * 0.45F});
        l.Fill(band, Paint::Linear({0, h * 0.6F}, {0, -h * 0.45F}, {{0, Shade(col, 0.25F)}, {1, col}}));
        // Atop paints only where the layer already has colour, so the highlight cannot spill
        // outside the ribbon.
        l.Fill(Path::Stroke(SampleBezier({-w / 2 + 20, h * 0.32F}, {-w / 4, h * 0.46F}, {w / 4, h * 0.46F},
                                         {w / 2 - 20, h * 0.32F}, 24),
                            4),
               WithAlpha(Hex(0xFFFFFF), 0.5F), 1, Blend::Atop);
      },
      -5, 6, 0.3F);
}

// A polaroid-like frame around a 16:9 window of `ww` x `wh`, its middle transparent.
void PhotoFrame(Canvas& c, float ww, float wh, float border, float bottom, bool tape) {
  // The frame gets its own layer with the caller's size and transform. Erasing the window directly
  // on `c` would also wipe out whatever was already painted there.
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  const float x0 = -ww / 2 - border, x1 = ww / 2 + border, y0 = -wh / 2 - bottom, y1 = wh / 2 + border;
  // Centres the whole frame on the origin although its bottom strip is taller. For the thumbnail,
  // border 10 and bottom 22 give 6: the frame runs from -74.5 to 74.5 and the window's centre lies
  // at y = 6.
  const float dy = (bottom - border) / 2;  // the window sits above the middle by this much
  l.Translate(0, dy);
  l.Fill(Path::RoundRect(x0, y0, x1, y1, border * 0.6F), Hex(0xFFFFFF));
  // Must come after the white card and before the window's outline, or it would rub out the inner
  // half of that line.
  l.Fill(Path::RoundRect(-ww / 2, -wh / 2, ww / 2, wh / 2, 4), Color{0, 0, 0, 1}, 1, Blend::Erase);
  l.Fill(Path::RoundRect(-ww / 2, -wh / 2, ww / 2, wh / 2, 4).Outline(3), Hex(0xF2C4D4));
  l.Fill(Path::RoundRect(x0, y0, x1, y1, border * 0.6F).Outline(3), Hex(0xF2C4D4));
  if (tape) {
    l.Save();
    l.Translate(0, y1);
    l.Rotate(0.05F);
    l.Fill(Path::RoundRect(-border * 2.2F, -border * 0.6F, border * 2.2F, border * 0.6F, 3),
           WithAlpha(Hex(0xFFE8A8), 0.85F));
    l.Restore();
  }
  // The shadow is made from the finished layer and has to be drawn before it, since drawn later it
  // would darken the frame itself.
  c.DrawShadow(l, 0, -6, 8, WithAlpha(kShadow, 0.35F));
  c.DrawLayer(l);
}

// A viewfinder corner: the top-left one, its outer corner at the origin.
void ViewCorner(Canvas& c) {
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  l.Fill(Path::Stroke({{0, -110}, {0, 0}, {110, 0}}, 16), Hex(0xFFFFFF));
  c.DrawShadow(l, 0, -3, 6, WithAlpha(kShadow, 0.5F));
  c.DrawLayer(l);
}

void Focus(Canvas& c) {
  Canvas l(c.W(), c.H());
  l.Transform(c.Ctm());
  l.Fill(Path::Circle({0, 0}, 70).Outline(6), Hex(0xFFFFFF));
  // Four ticks at quarter turns, from radius 50 to 92, so they cross the ring at 70 and stop short
  // of the centre dot.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2;
    const Vec2 d{std::cos(a), std::sin(a)};
    l.Fill(Path::Stroke({d * 50, d * 92}, 6), Hex(0xFFFFFF));
  }
  l.Fill(Path::Circle({0, 0}, 7), Hex(0xFFFFFF));
  c.DrawShadow(l, 0, -3, 6, WithAlpha(kShadow, 0.5F));
  c.DrawLayer(l);
}

}  // namespace

// The blocks are independent of one another, except that the card loop fills `cards`, which is
// stored in the manifest near the end. The manifest holds plain names, so renaming a sprite means
// changing its Add call and its entry together.
void AddScreens(AssetSet& set, const std::vector<Look>& cast) {
  // ---- dress-up ----
  {
    // The pop-up panel of a closing selector: room for five item buttons in a row,
    // narrow enough to leave a column of category buttons free on a 4:3 screen.
    Canvas c = Centred(1000, 280);
    // A 960 x 240 panel on a 1000 x 280 canvas leaves 20 units on every side for what is painted
    // outside the panel's edge.
    Panel(c, 960, 240, 60);
    Add(set, "ui_popup_panel", std::move(c));
  }
  set.Manifest()["dressUp"]["popupPanel"] = "ui_popup_panel";
  set.Manifest()["dressUp"]["itemButton"] = "ui_button_base";
  set.Manifest()["dressUp"]["itemSelected"] = "ui_button_selected";

  // ---- the selection screen ----
  {
    // A soft backdrop at half size (shown at twice its size: 2400 x 1080).
    Canvas c(1200, 540);
    c.Fill(Path::RoundRect(0, 0, 1200, 540, 0),
           Paint::Linear({0, 540}, {0, 0}, {{0, Hex(0xFFE3EE)}, {0.55F, Hex(0xFBC4D8)}, {1, Hex(0xD9C2F2)}}));
    for (int j = 0; j < 8; ++j) {
      for (int i = 0; i < 18; ++i) {
        // This canvas is not centred, so its origin is the bottom left corner. Odd rows shift by
        // half a step of 35, which staggers the pattern. The top row, at y = 520, ends up behind
        // the awning.
        const Vec2 p{static_cast<float>(i) * 70.0F + (j % 2 ? 35.0F : 0.0F), 30.0F + static_cast<float>(j) * 70.0F};
        // The heart test wins when both match. For example i = 2, j = 2 gives a heart (4 % 4), i =
        // 1, j = 2 a sparkle (5 % 5), and i = 1, j = 0 falls through to a dot.
        if ((i + j) % 4 == 0) {
          c.Fill(Heart(p, 9), WithAlpha(Hex(0xFFFFFF), 0.35F));
        } else if ((i + 2 * j) % 5 == 0) {
          Sparkle(c, p, 8, WithAlpha(Hex(0xFFFFFF), 0.45F));
        } else {
          c.Fill(Path::Circle(p, 3), WithAlpha(Hex(0xFFFFFF), 0.35F));
        }
      }
    }
    c.Fill(
        Path::RoundRect(0, 0, 1200, 540, 0),
        Paint::Radial({600, 300}, 700, {{0, WithAlpha(Hex(0xFFFFFF), 0.4F)}, {1, WithAlpha(Hex(0xFFFFFF), 0)}}, 0.55F));
    // A scalloped awning along the top.
    for (int i = 0; i < 25; ++i) {
      const float x = static_cast<float>(i) * 50.0F;
      const Color col = i % 2 ? Hex(0xFFFFFF) : kRose;
      c.Fill(Path::RoundRect(x, 500, x + 50, 540, 0), col);
      // The circle is centred on the lower edge of the strip, so its lower half hangs down to y =
      // 475 as the scallop.
      c.Fill(Path::Circle({x + 25, 500}, 25), col);
    }
    set.AddSprite("ui/screens", "selection_background", std::move(c), {600, 270});
  }
  constexpr int kCardW = 320, kCardH = 420;
  nlohmann::json cards = nlohmann::json::array();
  for (const Look& look : cast) {
    // The client's card: her portrait on her colour, a blank name plate at the bottom.
    Canvas c = Centred(kCardW, kCardH);
    const Color bg = Hex(look.card);
    // The card's interior is a separate layer because Atop needs a shape to clip against: the
    // hearts and the portrait are cut to this rounded panel. On `c` they would show over the pink
    // frame as well.
    Canvas inside = Centred(kCardW, kCardH);
    inside.Fill(Path::RoundRect(-140, -190, 140, 190, 34),
                Paint::Linear({0, 190}, {0, -190}, {{0, Shade(bg, 0.45F)}, {1, bg}}));
    for (int i = 0; i < 7; ++i) {
      // Seven steps of 0.9 radians end at 5.4, short of a full turn, so the last heart does not
      // land on the first.
      const float a = static_cast<float>(i) * 0.9F;
      inside.Fill(Heart({110 * std::cos(a), 40 + 120 * std::sin(a)}, 10), WithAlpha(Hex(0xFFFFFF), 0.4F), 1,
                  Blend::Atop);
    }
    {
      Canvas portrait = Centred(kCardW, kCardH);
      const float s = 0.74F * kPixelsPerUnit;
      // The client has to be in the manifest already. For an unknown name the lookup yields a null
      // entry, and reading "head" from it throws.
      const auto& ch = set.Manifest()["characters"][look.name];
      // Applied from right to left: the head's height is moved to zero, the figure is scaled, then
      // it is lifted by 26. Whatever a client's height, her head point lands at (0, 26) on the
      // card.
      const Affine world = portrait.Ctm() * Affine::Translate(0, 26) * Affine::Scale(s, s) *
                           Affine::Translate(0, -ch["head"][1].get<float>());
      DrawClient(portrait, set, look.name, world, {});
      inside.DrawLayer(portrait, 1, Blend::Atop);
    }
    Outlined(
        c, kUiOutline, kRoseDeep,
        [&](Canvas& l) {
          // The frame is 14 units larger than the interior on each side, which leaves the visible
          // rim. Painting order matters: frame, interior, then name plate.
          l.Fill(Path::RoundRect(-154, -204, 154, 204, 44), kRose);
          l.Fill(Path::RoundRect(-154, -204, 154, 204, 44).Outline(3), WithAlpha(Hex(0xFFFFFF), 0.5F), 1, Blend::Atop);
        },
        -6, 8, 0.35F);
    c.DrawLayer(inside);
    Outlined(c, 3, kRoseDeep, [&](Canvas& l) {
      // Spans y from -190 to -128, so its middle is -159. The same number goes out as "namePlate"
      // below and must follow any move of the plate.
      l.Fill(Path::RoundRect(-120, -190, 120, -128, 31),
             Paint::Linear({0, -128}, {0, -190}, {{0, Hex(0xFFFFFF)}, {1, kCream}}));
    });
    const std::string name = "card_" + SpriteId(look);
    Add(set, name, std::move(c));
    cards.push_back({{"character", look.name}, {"sprite", name}, {"namePlate", {0, -159}}});
  }
  {
    // Over a locked card: a veil on the portrait, the padlock and the rewarded-ad tag.
    Canvas c = Centred(kCardW, kCardH);
    // Uses the sides, top and corner radius of the portrait panel but stops at y = -124, just
    // above the name plate's top at -128, so the name stays readable on a locked card.
    c.Fill(Path::RoundRect(-140, -124, 140, 190, 34), WithAlpha(kPlum, 0.42F));
    Padlock(c, {0, 44}, 1.15F);
    AdTag(c, {0, -64}, 1.1F);
    Add(set, "ui_card_lock", std::move(c));
    Canvas b = Centred(170, 170);
    Padlock(b, {0, 24}, 0.95F);
    AdTag(b, {22, -52}, 0.8F);
    Add(set, "ui_lock_badge", std::move(b));
  }
  {
    // The ribbon's tails reach 340 from the middle, 680 in total, so a 600 wide band needs a
    // canvas well beyond 600.
    Canvas c = Centred(760, 170);
    Ribbon(c, 600, 110, kRose);
    Add(set, "ui_title_ribbon", std::move(c));
  }
  {
    // Settings panel buttons beside the sound and vibration toggles.
    Canvas p = Centred(150, 150);
    RoundButton(p, 60, kSky);
    Document(p, 84, Shade(kSky, -0.35F));
    Add(set, "ui_privacy_policy", std::move(p));
    Canvas o = Centred(150, 150);
    RoundButton(o, 60, kMint);
    Shield(o, 84, Shade(kMint, -0.4F));
    Add(set, "ui_privacy_options", std::move(o));
  }
  {
    Canvas c(240, 300);
    // Puts the origin, and with it the fingertip, at (60, 256). The pivot passed to AddSprite has
    // to be the same point. The 44 units above it leave room for the outer tap ring.
    c.Translate(60, 256);
    Hand(c);
    // The fingertip is the sprite's pivot: the hand points at whatever it is placed on.
    set.AddSprite("ui/screens", "ui_hand", std::move(c), {60, 256});
  }
  {
    Canvas a = Centred(150, 150);
    RoundButton(a, 60, Hex(0xFFB38A));
    Photos(a, 90);
    Add(set, "ui_album", std::move(a));
    Canvas t = Centred(250, 170);
    // The window is exactly 16:9 (13 x 16 by 13 x 9). Its size is repeated as "thumbWindow" in the
    // manifest, as the larger view's 1152 x 648 is in "viewWindow".
    PhotoFrame(t, 208, 117, 10, 22, false);
    Add(set, "ui_album_thumb", std::move(t));
    Canvas e = Centred(250, 170);
    {
      // Drawn on its own layer so the whole slot is faded once, to 0.8. It has the thumbnail's
      // canvas size and frame width, 228.
      Canvas l = Centred(250, 170);
      l.Translate(0, 6);
      l.Fill(Path::RoundRect(-114, -74, 114, 68, 10), WithAlpha(Hex(0xFFFFFF), 0.45F));
      for (int i = 0; i < 16; ++i) {
        // Dots run clockwise from the top left corner, four to a side, and each side starts on its
        // corner, so no corner gets two. For example i = 5 gives t0 = 0.3125, a quarter of the way
        // down the right side, at (114, 32.5).
        const float t0 = static_cast<float>(i) / 16.0F;
        const Vec2 p0 = i < 4    ? Vec2{-114 + 228 * t0 * 4, 68}
                        : i < 8  ? Vec2{114, 68 - 142 * (t0 - 0.25F) * 4}
                        : i < 12 ? Vec2{114 - 228 * (t0 - 0.5F) * 4, -74}
                                 : Vec2{-114, -74 + 142 * (t0 - 0.75F) * 4};
        l.Fill(Path::Circle(p0, 4), WithAlpha(kRose, 0.6F));
      }
      Photos(l, 60);
      e.DrawLayer(l, 0.8F);
    }
    Add(set, "ui_album_slot", std::move(e));
    Canvas v = Centred(1240, 780);
    PhotoFrame(v, 1152, 648, 28, 60, true);
    Add(set, "ui_album_view", std::move(v));
  }

  // ---- the photo flow ----
  {
    Canvas c(140, 140);
    // The corner sits 14 units from the left and top edges, which leaves space for the stroke's
    // thickness and its shadow. It is also the sprite's pivot, so both places must agree.
    c.Translate(14, 126);
    ViewCorner(c);
    set.AddSprite("ui/screens", "ui_viewfinder_corner", std::move(c), {14, 126});
    Canvas f = Centred(220, 220);
    Focus(f);
    Add(set, "ui_viewfinder_focus", std::move(f));
  }
  {
    // The rating panel: the title ribbon across the top, room for the five stars.
    Canvas c = Centred(1000, 700);
    // Moves the panel down to make room for the ribbon: it now spans y from -310 to 250 on the
    // canvas.
    c.Translate(0, -30);
    Panel(c, 940, 560, 60);
    for (const Vec2 p : {Vec2{-400, 200}, Vec2{400, 200}, Vec2{-410, -210}, Vec2{410, -210}})
      Sparkle(c, p, 16, WithAlpha(kGold, 0.9F));
    for (const Vec2 p : {Vec2{-340, -220}, Vec2{340, -220}}) c.Fill(Heart(p, 14), WithAlpha(kRose, 0.6F));
    // Adds to the earlier shift of -30, so the ribbon's centre is at 270 on the canvas, over the
    // panel's top edge. "titleAt" in the manifest holds that 270.
    c.Translate(0, 300);
    Ribbon(c, 600, 110, kRose);
    Add(set, "ui_rating_panel", std::move(c));
  }
  {
    Canvas c = Centred(170, 170);
    RoundButton(c, 70, kRose);
    House(c, 90, kRose);
    Add(set, "ui_home", std::move(c));
  }

  auto& sel = set.Manifest()["selection"];
  sel["background"] = {{"sprite", "selection_background"}, {"scale", 2}};
  sel["cards"] = cards;
  sel["cardSize"] = {kCardW, kCardH};
  sel["lock"] = "ui_card_lock";
  sel["lockBadge"] = "ui_lock_badge";
  sel["title"] = "ui_title_ribbon";
  sel["settingsButton"] = "ui_settings";
  sel["settings"] = {{"panel", "ui_settings_panel"},
                     {"soundOn", "ui_sound_on"},
                     {"soundOff", "ui_sound_off"},
                     {"vibrationOn", "ui_vibration_on"},
                     {"vibrationOff", "ui_vibration_off"},
                     {"toggleOn", "ui_toggle_on"},
                     {"toggleOff", "ui_toggle_off"},
                     {"privacyPolicy", "ui_privacy_policy"},
                     {"privacyOptions", "ui_privacy_options"},
                     {"close", "ui_close"},
                     {"ribbon", kSettingsRibbon}};
  sel["tutorialHand"] = "ui_hand";
  sel["album"] = {{"button", "ui_album"},         {"thumb", "ui_album_thumb"}, {"thumbWindow", {208, 117}},
                  {"emptySlot", "ui_album_slot"}, {"view", "ui_album_view"},   {"viewWindow", {1152, 648}},
                  {"close", "ui_close"}};
  // `sel` is used again after this key is inserted. The std::map behind a default nlohmann::json
  // keeps such references valid; a vector-backed ordered_json would not.
  auto& photo = set.Manifest()["photo"];
  photo["button"] = "ui_photo";
  photo["viewfinderCorner"] = "ui_viewfinder_corner";
  photo["viewfinderFocus"] = "ui_viewfinder_focus";
  photo["flash"] = "ui_flash";
  photo["panel"] = "ui_photo_frame";
  photo["panelWindow"] = {920, 550};
  photo["rating"] = {{"panel", "ui_rating_panel"}, {"starEmpty", "ui_star_empty"}, {"starFull", "ui_star_full"},
                     {"close", "ui_close"},        {"titleAt", {0, 270}},          {"starsY", -20}};
  photo["finalButton"] = "ui_home";
  // A braced list whose items are all pairs starting with a string becomes a JSON object; the
  // inner lists of plain names become arrays. A list of only such string pairs would silently turn
  // into an object.
  photo["celebration"] = {{"emojis",
                           {"emoji_heart_eyes", "emoji_star_eyes", "emoji_laugh", "emoji_party", "emoji_wink",
                            "emoji_kiss", "emoji_cool", "emoji_wow"}},
                          {"particles",
                           {"fx_confetti_0", "fx_confetti_1", "fx_confetti_2", "fx_confetti_3", "fx_confetti_4",
                            "fx_confetti_5", "fx_heart", "fx_star", "fx_sparkle"}},
                          {"sound", "celebration"}};
  photo["shutterSound"] = "camera_shutter";
  sel["unlockSound"] = "unlock";
}

}  // namespace art
