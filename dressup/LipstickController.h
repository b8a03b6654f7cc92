#pragma once
// The lipstick selector: a choice colours the lips; the panel stays open for more
// tries.
// The button of item i calls ChangeSpriteLips(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class LipstickController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllLipstick_sp;
  eng::Ref<eng::SpriteRenderer> sp;

  void ChangeSpriteLips(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<LipstickController>& ops);
};
