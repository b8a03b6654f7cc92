#pragma once
// The swipe image over the table: a drag steps the level's stages once, to the right
// with Right_Click and to the left with Left_Click, however far and long it goes (any
// movement counts). Its image's begin-drag and drag events call Drag_Begin and
// Dragging.
//
// The swipe goes where the arrows go: a step whose arrow is hidden (back from stage 4
// on, forward from the last stage) is refused, so a swipe never strands the player on
// a stage the arrows cannot leave. The image takes the presses it covers, so it lies
// where no tool rests on the table.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class TableImg : public eng::Component, public eng::ui::IBeginDragHandler, public eng::ui::IDragHandler {
 public:
  void Start() override;

  void Drag_Begin();
  void Dragging();

  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<TableImg>& ops);

 private:
  // The pointer's world position now (its screen position at depth 0 through the camera).
  [[nodiscard]] eng::Vec3 PointerWorld();

  float x = 0.0F;        // the pointer's world x at the previous drag event
  bool onetime = false;  // the current drag may still step
  eng::Ref<eng::Camera> cam;
};
