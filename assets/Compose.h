#pragma once
// Puts a client together from her sprites and the manifest's layout data, the way the
// level scene does: pieces, eyes, lashes, the start hairdo's locks, and the make-up and
// accessories she wears. The selection cards and the mock-ups draw with it.

#include <string>

#include "assets/AssetSet.h"

namespace art {

// Item numbers of what the client wears; -1 for nothing.
struct Dressed {
  int lipstick = -1, lashes = -1, eyeShadow = -1, blush = -1;
  int earrings = -1, necklace = -1, hat = -1, glasses = -1;
};

// Draws the client through `world`, which maps world units (the client's position at
// the manifest's place) to the canvas's pixels. `pupils` moves both pupils (units).
void DrawClient(Canvas& dst, const AssetSet& set, const std::string& name, const Affine& world, const Dressed& dressed,
                Vec2 pupils = {0, 0});

// Draws one sprite by name through `world` at a world position, turned and scaled.
void PlaceSprite(Canvas& dst, const AssetSet& set, const std::string& name, const Affine& world, Vec2 at,
                 float rotationDeg = 0, Vec2 scale = {1, 1});

}  // namespace art
