#pragma once
// The swipe image over the table: a drag steps the level's stages once, to the right
// with Right_Click and to the left with Left_Click, however far and long it goes (any
// movement counts). Its image's begin-drag and drag events call Drag_Begin and
// Dragging.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class TableImg : public eng::Component {
 public:
  void Start() override;

  void Drag_Begin();
  void Dragging();

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<TableImg>& ops);

 private:
  // The pointer's world x now (its screen position at depth 0 through the camera).
  [[nodiscard]] float PointerX();

  float x = 0.0F;        // the pointer's world x at the previous drag event
  bool onetime = false;  // the current drag may still step
  eng::Ref<eng::Camera> cam;
};
