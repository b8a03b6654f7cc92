#pragma once
// On a back-hair piece: when begun, applies the pose and sorting order that the
// authoring tools stored under its layout keys (HairLayoutKeys.h). Meant only for
// scenes whose keys were stored: absent keys read as 0, which collapses the piece.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

class HairSave : public eng::Component {
 public:
  // Mirror the stored values by name; nothing reads them.
  float Xpos = 0.0F;
  float Ypos = 0.0F;
  float Xsca = 0.0F;
  float Ysca = 0.0F;
  float Rotz = 0.0F;
  int SortVal = 0;
  eng::Ref<eng::GameObject> backHair;  // its sprite renderer gets the stored sorting order

  void Start() override;
  void Inspect(eng::Inspector& out) override;
};
