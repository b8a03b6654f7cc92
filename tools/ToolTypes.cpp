/*
 * Registers the seven component types from tools with ComponentTypes, through one Add call each; a
 * type added here needs its header included too, since Add is instantiated with it.
 */
#include "tools/ToolTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "tools/ComdPos.h"
#include "tools/DragObjects.h"
#include "tools/FingerMove.h"
#include "tools/MouseColliderMovement.h"
#include "tools/ShowerObj.h"
#include "tools/TriggerCheck.h"
#include "tools/WorkingDrag.h"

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
