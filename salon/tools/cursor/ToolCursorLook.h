#pragma once
// What the finger cursor (FingerMove) holds for the particle tools: the colour spray in
// the chosen colour, the dryer (its nozzle at the finger, turned towards the middle of
// the screen, with the air blowing out of it), a curler or the straightener; nothing for
// the other tools, and nothing over the UI. The tool is the level controller's, taken
// when it says the tool changed.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class MainController;

class ToolCursorLook : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<eng::SpriteRenderer> look;
  std::vector<eng::SpriteRef> sprayCans;  // by colour number
  eng::SpriteRef dryer;
  eng::SpriteRef curler1;
  eng::SpriteRef curler2;
  eng::SpriteRef straightener;
  eng::Ref<eng::ParticleSystem> dryerAir;  // turned with the dryer

  void Awake() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void ToolChanged();
  eng::SpriteRef held_;  // what the chosen tool shows at the finger
  bool dryer_ = false;   // the dryer is the tool
  eng::ScopedConnection toolChanged_;
};
