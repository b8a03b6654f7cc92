#pragma once
// The towel of the drying stage, beside its DragObjects: picking it up wraps the hair
// in it (every lock starts the towel and follows the towel from then on) and plays the
// towel sound; letting go ends the towel on every lock, which then settles in one step.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class HairLocks;
class MainController;

class TowelTool : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<HairLocks> hairLocks;
  bool holding = false;  // the towel is on the hair

  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnDisable() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void LetGo();
};
