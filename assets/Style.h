#pragma once
// The look shared by every generated sprite: the hair palette, outline weights and
// the few drawing habits (outlined groups, soft drop shadows) that keep the art coherent.

#include <array>
#include <functional>
#include <string>

#include "assets/Raster.h"

namespace art {

constexpr float kPixelsPerUnit = 100.0F;
constexpr float kOutline = 3.0F;    // world art (character, hair, tools, particles)
constexpr float kUiOutline = 4.0F;  // UI at the 1920 x 1080 reference canvas

struct HairColour {
  const char* name;
  uint32_t rgb;
};
// Colour numbers 0..7 as the game uses them (the finger cursor's palette too).
inline constexpr std::array<HairColour, 8> kHairPalette = {{
    {"cocoa", 0x4A302B},
    {"chestnut", 0x9C5A33},
    {"blonde", 0xF3C765},
    {"ginger", 0xE8793D},
    {"pink", 0xF78CB8},
    {"purple", 0xA57DE3},
    {"blue", 0x5DA7EE},
    {"mint", 0x67D6B4},
}};

// A canvas whose drawing origin is its middle.
Canvas Centred(int w, int h);

// Outline tone for a fill: the fill darkened towards warm plum.
inline Color OutlineOf(Color c) { return Shade(c, -0.62F); }
inline const Color kInk = Hex(0x5B3345);  // shared dark line colour (faces, icons)

// Draws `draw` into a scratch layer, then puts a silhouette outline of `outline`
// width under it (and optionally a soft shadow under that), then the layer itself.
void Outlined(Canvas& c, float outline, Color outlineColour, const std::function<void(Canvas&)>& draw,
              float shadowDy = 0, float shadowBlur = 0, float shadowAlpha = 0);

// Draws an image's visible part shrunk to fit a square box round the canvas origin,
// turned by `tilt` radians (icons drawn from the sprites themselves).
void FitImage(Canvas& c, const Canvas& image, float box, float tilt);

}  // namespace art
