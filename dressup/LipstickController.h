#pragma once
// The lipstick selector: a choice colours the lips; the panel stays open for more
// tries.
// The button of item i calls ChangeSpriteLips(i).

#include <vector>

#include "dressup/SelectorPanel.h"

class LipstickController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllLipstick_sp;
  eng::Ref<eng::SpriteRenderer> sp;

  void ChangeSpriteLips(int i);

  void Inspect(eng::Inspector& out) const override;
};
