#pragma once
// The navigation buttons of the selection and level scenes: start a level and restart
// the current one through the loading screen (which may show its interstitial first),
// and go back to "Selection" after a level, with the "LevelComplete" interstitial
// when one is ready (never waiting for it).

#include <string>

#include "platform/engine/Component.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class Scene_Manager : public eng::Component {
 public:
  std::string SceneName;  // passed to the loading screen for its progression event

  void SelectionScene(const std::string& scenename);
  void RestartButton();
  void SelectScene();

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<Scene_Manager>& ops);
};
