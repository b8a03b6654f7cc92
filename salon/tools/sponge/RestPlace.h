#pragma once
// A tool that follows the finger while it is down (the sponge) goes back to its place on
// the counter when the finger lifts, and is there when shown, so it never stays lying
// where it was let go: on the tray, over a button or half off the screen.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RestPlace : public eng::Component {
 public:
  eng::Vec3 restPos;  // world

  void OnEnable() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
