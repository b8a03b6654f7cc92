#pragma once
// The photo panel's picture: the level controller sets it to the photo's native size,
// which is the screen's, so this scales it down (never up) to fit inside the frame's
// window, keeping its shape, whatever the screen.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class PhotoFit : public eng::Component {
 public:
  eng::Vec2 box{920.0F, 550.0F};  // the frame's window, canvas units

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};
