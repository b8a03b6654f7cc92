#pragma once
// The hidden "Use Logs" switch of a first run: an invisible debug button over the
// bottom-right fifth of the width and quarter of the height; its fifth press switches
// monetization logging on for good. It removes itself 10 s after it begins.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class MonetizationDebugger : public eng::Component {
 public:
  int logsCount = 0;
  float width = 0.2F;     // fraction of the screen width
  float height = 0.25F;   // fraction of the screen height
  eng::Rect bottomRight;  // screen pixels, origin top left
  eng::Color transparent{1, 1, 1, 0};

  void Awake() override;
  void Start() override;
  void OnGUI() override;
  void Inspect(eng::Inspector& out) override;
};
