#pragma once
// The background theme pop-up. Shown, it brings up the background image and the
// scrolling list of themes and slides the background to y 400 over 1.5 s; a choice
// closes the panel and its backdrop and drops the new background in from (0, 1060)
// to y 400 over 1 s, cutting short any slide still running.

#include <vector>

#include "dressup/SelectorPanel.h"
#include "platform/ui/Image.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class ThemeSelectonController : public SelectorPanel {
 public:
  std::vector<eng::SpriteRef> AllBgs;  // the backgrounds
  eng::Ref<eng::ui::Image> sp;         // the background shown behind the character
  eng::Ref<eng::GameObject> PopUpPanel;
  eng::Ref<eng::GameObject> Scroller;  // the scrolling list of theme buttons

  void OnEnable() override;
  void ChangeThemes(int i);

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<ThemeSelectonController>& ops);
};
