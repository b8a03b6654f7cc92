#include "salon/tools/towel/TowelTool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"
#include "salon/hair/HairLocks.h"

void TowelTool::OnMouseDown() {
  MainController* mc = controller.get();
  if (mc != nullptr) {
    mc->Bool_False();  // the towel is the tool now
    if (mc->RestartBtn) mc->RestartBtn->gameObject().SetActive(true);
    if (mc->towelSound && !mc->towelSound->isPlaying()) mc->towelSound->Play();
    mc->EyeBlinking();
  }
  for (const auto& h : HairLocks::Of(hairLocks))
    if (h) h->SetComb();
  holding = true;
}

void TowelTool::OnMouseUp() { LetGo(); }

// Hidden while held (put away, or the stage changed): the locks must not keep following.
void TowelTool::OnDisable() {
  if (holding) LetGo();
}

void TowelTool::LetGo() {
  holding = false;
  for (const auto& h : HairLocks::Of(hairLocks))
    if (h) h->EntTowel();
  if (MainController* mc = controller.get()) {
    if (mc->towelSound) mc->towelSound->Stop();
  }
}

void TowelTool::Inspect(eng::Inspector& out) {
  out("controller", controller)("hairLocks", hairLocks)("holding", holding);
}
