#pragma once
// The salon room: the wide background that slides per stage and the counter strip
// in front of the client where the tool buttons sit, plus their placement.

#include "assets/AssetSet.h"

namespace art {

void AddScene(AssetSet& set);

}  // namespace art
