#pragma once
// The lashes selector: a choice shrinks the character's own lashes away for good (the
// level controller's LeftEyeLash and RightEyelash) and puts the chosen pair on; the
// panel stays open for more tries.
// Entry i of both arrays is item i; the button of item i calls ChangeLashes(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class LashesController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllLashes_sp_L;
  std::vector<eng::SpriteRef> AllLashes_sp_R;
  eng::Ref<eng::SpriteRenderer> sp_R;
  eng::Ref<eng::SpriteRenderer> sp_L;

  void ChangeLashes(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<LashesController>& ops);
};
