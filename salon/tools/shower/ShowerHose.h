#pragma once
// The shower's hose and holder, so the shower reads as one tool: the holder stays on the
// wall at the head's resting place, the head's handle in its hook, and the hose runs from
// the holder's outlet to the end of the handle wherever the head is, hanging in a loop
// while the head is near and drawn out straighter as the finger takes the head away.
// The hose is a row of pieces (the hose sprite, hanging from its top) laid along a curve
// whose loop takes up the hose's slack.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
class Transform;
}

class ShowerHose : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> head;    // the shower head
  eng::Ref<eng::SpriteRenderer> holder;  // on the wall
  eng::Vec2 joint{1.12F, 0.14F};         // the hose's end on the head, head-local world units
  eng::Vec2 outlet{1.03F, -0.24F};       // the holder (and its outlet), from the head's rest
  eng::SpriteRef piece;
  int pieces = 20;
  float length = 3.2F;  // world units of hose
  int sortingOrder = 9;

  // The hose's curve from a to b: the point at t (0 at a, 1 at b) of a curve whose
  // slack (the length beyond the ends' distance) hangs below them in a loop.
  static eng::Vec2 Along(eng::Vec2 a, eng::Vec2 b, float length, float t);

  void Start() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  eng::Vec3 rest_;  // the head's world place when begun
  std::vector<eng::SpriteRenderer*> pieces_;
};
