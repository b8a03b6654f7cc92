#pragma once
// Buttons, icons, panels, stars, emojis and the loading screen (1920 x 1080 reference UI).

#include "assets/AssetSet.h"
#include "assets/Raster.h"

namespace art {

// The UI palette.
inline const Color kCream = Hex(0xFFF8F1);
inline const Color kRose = Hex(0xF2789F);
inline const Color kRoseDeep = Hex(0xC94F7C);
inline const Color kMint = Hex(0x7DD8B6);
inline const Color kGold = Hex(0xFFC94D);
inline const Color kShadow = Hex(0x7A3E5A);

// The settings panel (820 x 580) carries its title's ribbon at its top: left, bottom,
// right, top in the panel's pixels from its centre, y up. The scene's title text sits in
// it (the manifest names it, "selection.settings.ribbon").
inline constexpr float kSettingsRibbon[4] = {-220, 196, 220, 290};

// The shared pieces of the UI look, drawn round the canvas origin.
void RoundButton(Canvas& c, float r, Color rim);                  // candy button, cream face
void PillButton(Canvas& c, float w, float h, Color face);         // wide button
void Panel(Canvas& c, float w, float h, float r);                 // rose frame, cream inside
void Chevron(Canvas& l, float dir, float s, Color col);           // an arrow head, dir -1 or 1
void Star(Canvas& l, Vec2 c, float r, float inner, Paint paint);  // five points, rounded

// Needs the tool sprites already added (the tool icons are drawn from them).
void AddUi(AssetSet& set);

}  // namespace art
