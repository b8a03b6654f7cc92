#pragma once
// The art of the screens around the level (1920 x 1080 reference UI): the selection
// screen (backdrop, a card per client, the rewarded-ad lock, the album's frames), the
// settings panel's extra buttons, the tutorial hand, the dress-up pop-up panel, and the
// photo flow (viewfinder, rating panel, home button). The manifest's "selection" and
// "photo" keys list them by purpose.

#include <vector>

#include "assets/AssetSet.h"
#include "assets/Character.h"

namespace art {

// Needs the UI and the clients already added (the cards show the clients).
void AddScreens(AssetSet& set, const std::vector<Look>& cast);

}  // namespace art
