#pragma once
// Pointer events of the UI. A component receives them by implementing the handler
// interfaces next to eng::Component:
//
//   class TableImg : public eng::Component, public eng::ui::IBeginDragHandler,
//                    public eng::ui::IDragHandler { ... };
//
// The event system hit-tests the UI at the pointer and sends each event to the first
// object, from the hit element up through its parents, that has a handler for it.
//   down     the pointer goes down over the element
//   up       the pointer that went down over it goes up (wherever it is then)
//   click    up over the same element that took the down, with no drag in between
//   enter / exit  the pointer comes over the element or leaves it
//   begin drag    the held pointer has moved pixelDragThreshold pixels from where it
//                 went down (the element under the press that handles drags)
//   drag     each frame the held pointer moves while dragging, from the frame the
//            drag began
//   end drag the pointer goes up after a drag

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
  Vec2 position;       // screen pixels, top-left origin
  Vec2 delta;          // since the last frame
  Vec2 pressPosition;  // where it went down
  int pointerId = 0;
  Ref<GameObject> pointerEnter;     // the element under the pointer
  Ref<GameObject> pointerPress;     // the object that took the down (handles clicks)
  Ref<GameObject> rawPointerPress;  // the element hit at the down
  Ref<GameObject> pointerDrag;      // the object that handles the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng::ui
