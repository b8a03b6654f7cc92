#pragma once
// The hats pop-up: a choice puts the hat on the character and closes the panel and
// its backdrop.
// The button of item i calls HatsChange(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class HatsController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllHats_sp;
  eng::Ref<eng::SpriteRenderer> sp;
  eng::Ref<eng::GameObject> PopupPanel;  // the backdrop

  void HatsChange(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<HatsController>& ops);
};
