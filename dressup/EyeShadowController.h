#pragma once
// The eye shadow selector: a choice puts it on both eyes; the panel stays open for more
// tries.
// Entry i of both arrays is item i; the button of item i calls ChangeShadow(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class EyeShadowController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllEyeShadow_sp_L;
  std::vector<eng::SpriteRef> AllEyeShadow_sp_R;
  eng::Ref<eng::SpriteRenderer> sp_R;
  eng::Ref<eng::SpriteRenderer> sp_L;

  void ChangeShadow(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<EyeShadowController>& ops);
};
