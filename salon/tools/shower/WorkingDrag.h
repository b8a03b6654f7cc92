#pragma once
// Press and release of an animated tool, chiefly the shower head (the object named
// "ShowerObj"): a press sprays a burst at the finger and starts the shower sound; a
// release ends the shower choice (Shower_Bool), removes the burst, resets the tool's
// animation and glides it back to Pos in 0.4 s. Any release resumes the object's paused
// tweens and stops the shower sound.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

namespace eng {
class GameObject;
}

class WorkingDrag : public eng::Component {
 public:
  eng::PrefabRef sprayTemplate;  // the spray burst made at the finger
  eng::Vec3 Pos;                 // local position the tool glides back to

  void OnMouseDown() override;
  void OnMouseUp() override;
  // Removes this component: the object no longer reacts to press and release.
  void OnEnableFalse();
  void Inspect(eng::Inspector& out) override;

 private:
  eng::Ref<eng::GameObject> spray_;  // the burst made on the last press
};
