/*
 * Enters the three concrete collider classes in ComponentTypes; a further collider class for scene
 * files needs its own Add call here.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

namespace eng {

void RegisterPhysicsTypes() {
  ComponentTypes::Add<BoxCollider2D>();
  ComponentTypes::Add<CircleCollider2D>();
  ComponentTypes::Add<EdgeCollider2D>();
}

}  // namespace eng
