/*
 * Switches tool objects on and off to follow the MainController's stage and chosen tool. Its
 * signals only set changed_, so several in one frame lead to a single Apply in LateUpdate, and
 * Apply reads the controller's state afresh instead of using the stage number the signal carries.
 */
#include "salon/StageTools.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

namespace {

// The stage whose container is shown; -1 when none is.
int ShownContainer(const MainController& mc) {
  for (std::size_t i = 0; i < mc.AllCont.size(); ++i) {
    if (mc.AllCont[i] && mc.AllCont[i]->activeSelf()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void StageTools::Awake() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  toolChanged_ = mc->ToolChanged.Connect([this] { changed_ = true; });
  stageChanged_ = mc->StageChanged.Connect([this](int /*stage*/) { changed_ = true; });
}

void StageTools::Start() { Apply(); }

void StageTools::LateUpdate() {
  if (!changed_) return;
  // Cleared before Apply, so a signal raised while the tools are being switched is kept for the
  // next late update.
  changed_ = false;
  Apply();
}

void StageTools::Apply() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  const int stage = ShownContainer(*mc);
  // A mere tool change must not touch the stage objects, or it would bring back a towel already
  // put away.
  if (stage != shownStage) {
    shownStage = stage;
    for (std::size_t s = 0; s < stageObjects.size(); ++s) {
      for (auto& go : stageObjects[s]) {
        if (!go) continue;
        go->SetActive(false);  // entering a stage shows its tools afresh
        go->SetActive(static_cast<int>(s) == stage);
      }
    }
  }
  const bool stroke = mc->Comb_Bool || mc->ScissorBool || mc->Grower_bool;
  if (strokeTool && strokeTool->activeSelf() != stroke) strokeTool->SetActive(stroke);
  if (sponge && sponge->enabled() != mc->Shampo_Bool) sponge->SetEnabled(mc->Shampo_Bool);
}

void StageTools::Inspect(eng::Inspector& out) {
  out("controller", controller)("stageObjects", stageObjects)("strokeTool", strokeTool)("sponge", sponge);
  out("shownStage", shownStage);
}
