#pragma once
// The seated salon client: chair, caped body, neck, head, face expressions, eye
// parts, back hair and hair cap, plus the layout data (piece offsets, face part
// offsets, hair-lock roots) the level scene is built from. A second client is just
// another Look.

#include <string>

#include "assets/AssetSet.h"

namespace art {

struct Look {
  std::string name;  // shown in analytics; sprite names use it in lower case
  uint32_t skin;
  uint32_t eyes;
  uint32_t lips;
  uint32_t brows;
  uint32_t cape;
  int startColour;  // hair colour number of the start hairdo
  int startCurl;    // curl variant of the start hairdo
};

// The chair is shared by every client.
void AddChair(AssetSet& set);
void AddCharacter(AssetSet& set, const Look& look);

}  // namespace art
