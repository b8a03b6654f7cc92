#pragma once
// The photo backdrops of the dress-up stage (the theme selector), drawn at half size
// and shown at twice their pixel size: 2400 x 1080 reference pixels, wide enough for a
// 20:9 screen. With their selector icons and the category button's icon.

#include "assets/AssetSet.h"

namespace art {

inline constexpr int kThemes = 4;

void AddThemes(AssetSet& set);

}  // namespace art
