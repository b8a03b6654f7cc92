#pragma once
// The shampoo sponge: follows the held pointer and, on touching a lock tagged "Hair"
// with the shampoo selected, leaves a foam bubble at least 0.2 world units from the
// last one. At most countLimit bubbles live at once: at the limit a touch removes the
// oldest instead of adding one. The live bubbles are the controller's spawnedObjects.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "salon/BubbleWork.h"

namespace eng {
class GameObject;
}

class MouseColliderMovement : public eng::Component {
 public:
  eng::Ref<eng::GameObject> parentBubble;  // bubbles are made under it
  eng::PrefabRef bubbleTemplate;           // its root carries a BubbleWork
  eng::Vec3 mousePosition;                 // the sponge: pointer x, y with z 0
  int countLimit = 70;
  eng::Ref<BubbleWork> oldestObject;    // removed last for being over the limit
  eng::Ref<eng::GameObject> newObject;  // spawned last; new bubbles keep their distance from it

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void Inspect(eng::Inspector& out) override;
};
