#pragma once
// Buttons, icons, panels, stars, emojis and the loading screen (1920 x 1080 reference UI).

#include "assets/AssetSet.h"

namespace art {

// Needs the tool sprites already added (the tool icons are drawn from them).
void AddUi(AssetSet& set);

}  // namespace art
