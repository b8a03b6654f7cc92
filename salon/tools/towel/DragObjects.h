#pragma once
// A drag-and-drop tool: it follows the finger while dragged (at z -2, in front of the
// hair). Dropped more than 2.5 world units from its rest place it is put away
// (hidden); otherwise it snaps back. Shown again, it starts at its rest place.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class DragObjects : public eng::Component {
 public:
  eng::Vec3 mousePosition;  // drag position: pointer x, y at z -2
  eng::Vec3 InitialPos;     // rest place: set as the local position, measured against the world position

  void OnEnable() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void Inspect(eng::Inspector& out) override;
};
