#pragma once
// Shows the salon's world tools with their stage and tool: each stage's tool objects
// (the shower on the washing stage, the towel on the drying stage) are shown while that
// stage's container is, and shown afresh on entering it (a towel put away comes back);
// the stroke tool runs only while the comb, scissors or grower is chosen, and the sponge
// is drawn only while the shampoo is.
//
// It follows the level controller's signals and sets the tools in the late update after
// one: a tool hidden by a stage step has had its own update in that frame (the shower
// head goes back to its hook on the release that stepped), as it always had.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
class GameObject;
}
class MainController;

class StageTools : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  std::vector<std::vector<eng::Ref<eng::GameObject>>> stageObjects;  // by stage
  eng::Ref<eng::GameObject> strokeTool;
  eng::Ref<eng::SpriteRenderer> sponge;
  int shownStage = -1;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void Apply();
  bool changed_ = false;  // a signal came since the tools were last set
  eng::ScopedConnection toolChanged_;
  eng::ScopedConnection stageChanged_;
};
