#pragma once
// Binds pointer events of a UI element to listeners set up by the scene, e.g. a swipe
// image whose begin-drag and drag events call a component's operations:
//   trigger.onBeginDrag.AddListener([t](auto&) { t->Drag_Begin(); });

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/ui/EventHandlers.h"

namespace eng::ui {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  Signal<PointerEventData&> onPointerDown;
  Signal<PointerEventData&> onPointerUp;
  Signal<PointerEventData&> onPointerClick;
  Signal<PointerEventData&> onBeginDrag;
  Signal<PointerEventData&> onDrag;
  Signal<PointerEventData&> onEndDrag;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Emit(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Emit(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Emit(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Emit(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Emit(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Emit(e); }
};

}  // namespace eng::ui
