#pragma once
// Shows the salon's world tools with their stage and tool: each stage's tool objects
// (the shower on the washing stage, the towel on the drying stage) are shown while that
// stage's container is, and shown afresh on entering it (a towel put away comes back);
// the stroke tool runs only while the comb, scissors or grower is chosen, and the sponge
// is drawn only while the shampoo is.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
class GameObject;
}

class StageTools : public eng::Component {
 public:
  std::vector<std::vector<eng::Ref<eng::GameObject>>> stageObjects;  // by stage
  eng::Ref<eng::GameObject> strokeTool;
  eng::Ref<eng::SpriteRenderer> sponge;
  int shownStage = -1;

  void Start() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void Apply();
};
