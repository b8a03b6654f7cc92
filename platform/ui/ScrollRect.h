#pragma once
// A list that scrolls under the finger: dragging anywhere on it (items included; a drag
// takes the press from an item's button) moves `content` by the same distance along the
// allowed axes, kept so that the content covers the viewport (or stays inside it when
// smaller). No inertia. `content` is a child of the viewport (this object unless
// `viewport` is set); put a RectMask2D on the viewport to hide what lies outside.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/ui/EventHandlers.h"

namespace eng::ui {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Signal<Vec2> onValueChanged;  // the content's anchored position after each move

  void Inspect(Inspector& out) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // Moves the content to an anchored position, within the limits above.
  void SetContentPosition(Vec2 anchored);

 private:
  [[nodiscard]] RectTransform* View() const;
  Vec2 startContent_;
  Vec2 startLocal_;
  bool dragging_ = false;
};

}  // namespace eng::ui
