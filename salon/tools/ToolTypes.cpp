/*
 * Hands the tool components to the engine's type registry, one Add per class. The class is the
 * template argument, so each one needs its header included here; the function keeps no state of
 * its own.
 */
#include "salon/tools/ToolTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "salon/tools/TriggerCheck.h"
#include "salon/tools/cursor/FingerMove.h"
#include "salon/tools/shower/ShowerObj.h"
#include "salon/tools/shower/WorkingDrag.h"
#include "salon/tools/sponge/MouseColliderMovement.h"
#include "salon/tools/stroke/ComdPos.h"
#include "salon/tools/towel/DragObjects.h"

void RegisterToolTypes() {
  using eng::ComponentTypes;
  ComponentTypes::Add<ComdPos>();
  ComponentTypes::Add<DragObjects>();
  ComponentTypes::Add<FingerMove>();
  ComponentTypes::Add<MouseColliderMovement>();
  ComponentTypes::Add<ShowerObj>();
  ComponentTypes::Add<TriggerCheck>();
  ComponentTypes::Add<WorkingDrag>();
}
