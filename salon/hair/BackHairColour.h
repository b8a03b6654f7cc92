#pragma once
// Keeps the hair under the locks (the back hair and the cap on the crown) in the colour
// most of the locks have, so a sprayed hairdo is one colour all through. A piece's
// sprite is its prefix + the colour number ("emma_back_hair_k" + 4).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"

class HairLocks;

class BackHairColour : public eng::Component {
 public:
  struct Piece {
    eng::Ref<eng::SpriteRenderer> renderer;
    std::string prefix;
  };
  std::vector<Piece> pieces;
  eng::Ref<HairLocks> hairLocks;
  int colour = -1;  // the colour the pieces show

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};

void Inspect(eng::Inspector& in, BackHairColour::Piece& p);
