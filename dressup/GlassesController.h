#pragma once
// The glasses pop-up: a choice puts them on the character and closes the panel and
// its backdrop.
// The button of item i calls GlassesChange(i).

#include <vector>

#include "dressup/SelectorPanel.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class GlassesController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllGlasses_sp;
  eng::Ref<eng::SpriteRenderer> sp;
  eng::Ref<eng::GameObject> PopupPanel;  // the backdrop

  void GlassesChange(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<GlassesController>& ops);
};
