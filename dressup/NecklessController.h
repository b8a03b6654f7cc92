#pragma once
// The necklaces pop-up: a choice puts the necklace on the character and closes the
// panel and its backdrop.
// The button of item i calls NecklessChange(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class NecklessController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllNeckless_sp;
  eng::Ref<eng::SpriteRenderer> sp;
  eng::Ref<eng::GameObject> PopUpPanel;  // the backdrop

  void NecklessChange(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<NecklessController>& ops);
};
