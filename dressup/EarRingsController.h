#pragma once
// The earrings pop-up: a choice puts the pair on the character and closes the panel
// and its backdrop.
// Entry i of both arrays is item i; the button of item i calls EarRingsChange(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class EarRingsController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllEar_Rings_sp_L;
  std::vector<eng::SpriteRef> AllAllEar_Rings_sp_R;
  eng::Ref<eng::SpriteRenderer> sp_R;
  eng::Ref<eng::SpriteRenderer> sp_L;
  eng::Ref<eng::GameObject> PopUpPanel;  // the backdrop

  void EarRingsChange(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<EarRingsController>& ops);
};
