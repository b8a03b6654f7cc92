/*
 * Adds ten salon component types to the engine's registry, after asking the render and physics
 * layers to add theirs. The function has no guard of its own: a second call runs all of it again
 * and relies on the functions it calls to accept a type already there.
 */
#include "salon/SalonTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "salon/BubbleWork.h"
#include "salon/CharacterAnimation.h"
#include "salon/MainController.h"
#include "salon/RayCast_Controller.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairInit.h"
#include "salon/hair/HairSave.h"
#include "salon/hair/HairTest.h"
#include "salon/hair/Player.h"
#include "salon/photo/CameraController.h"

void RegisterSalonTypes() {
  using eng::ComponentTypes;
  eng::RegisterRenderTypes();
  eng::RegisterPhysicsTypes();
  ComponentTypes::Add<BubbleWork>();
  ComponentTypes::Add<CameraController>();
  ComponentTypes::Add<CharacterAnimation>();
  ComponentTypes::Add<Hair>();
  ComponentTypes::Add<HairInit>();
  ComponentTypes::Add<HairSave>();
  ComponentTypes::Add<HairTest>();
  ComponentTypes::Add<MainController>();
  ComponentTypes::Add<Player>();
  ComponentTypes::Add<RayCast_Controller>();
}
