#pragma once
// The stroke tool of comb, scissors, trimmer and hair grower. At each fixed physics
// step it turns the last pointer positions (up to seven, above world y -2) into the
// polyline of its edge collider; every lock tagged "Hair" the stroke overlaps gets the
// selected tool's operation at each contact-stay step. When the finger lifts after a
// stroke that touched hair, every lock ends its comb state and the locks that began
// above layer 0 are renumbered 0, 1, 2 ... in the order of their layers then.
//
// The pointer state (held / pressed / released) is the frame's, read at the fixed step:
// a press or release is seen by every fixed step of its frame, which may be none.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "salon/hair/Hair.h"

class ComdPos : public eng::Component {
 public:
  eng::Ref<eng::EdgeCollider2D> _dge;  // the stroke collider (a trigger)
  std::vector<eng::Ref<Hair>> _hair;   // the character's locks; sorted by layer when begun
  eng::Ref<eng::Camera> cam;
  std::vector<eng::Vec2> pointsList;     // distinct pointer positions of this stroke, oldest first
  std::vector<eng::Ref<Hair>> usedHair;  // locks that began above layer 0, by layer
  std::vector<eng::Vec2> Arr;            // the collider's rest shape, restored on release
  bool _activ = false;                   // the stroke has touched a lock
  int _layer = 0;                        // locks the stroke overlaps now
  eng::Vec3 mousePos;                    // last accepted pointer position, z 0

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  void Inspect(eng::Inspector& out) override;

 private:
  void Renumber();
};
