#pragma once
// On a full-screen UI panel that covers the game (a loading panel): while it is shown,
// the game world sees no touches through the Input facade, so nothing under the panel
// is cut, combed or dragged. The UI itself (the panel's own buttons, overlays above
// it) still gets every touch; the panel's raycast-target image keeps them from the UI
// and the colliders below. See InputState for what happens to a touch held meanwhile.

#include "platform/engine/Component.h"

namespace eng::ui {

class TouchBlocker final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool blocking_ = false;  // this one counts in the engine's blocks
};

}  // namespace eng::ui
