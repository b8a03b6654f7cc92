/*
 * Finds the UI element under the pointer and turns pointer state into enter, exit, down, up, click
 * and drag events. Process works in a fixed order: hit test, enter and exit, press, drag, release.
 * RaycastAll supplies the topmost element, FindHandler climbs from it to an object that handles
 * the event, and Send delivers it there. What a press finds is kept in data_ and down_ until the
 * release, so up and drag events follow the pressed objects even when the pointer has moved off
 * them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {
namespace {
// The first active, enabled component from `go` up through its parents that handles H.
template <class H>
GameObject* FindHandler(GameObject* go, H** out = nullptr) {
  for (GameObject* g = go; g != nullptr;) {
    for (const auto& c : g->components()) {
      // Skipping disabled components lets the event pass on to a parent.
      if (!c->isActiveAndEnabled() || c->IsBeingRemoved()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (out != nullptr) *out = h;
        return g;
      }
    }
    Transform* p = g->transform().parent();
    g = p != nullptr ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

// Sends an event to the object's own handler (the object found by FindHandler).
template <class H, class Fn>
void Send(GameObject* go, Fn fn) {
  if (go == nullptr) return;
  H* h = nullptr;
  // The search is repeated, so if go's handler has been switched off meanwhile and a parent
  // answers instead, the event is dropped rather than passed up.
  if (FindHandler<H>(go, &h) == go && h != nullptr) fn(*h);
}

// A point hidden by a RectMask2D above the element does not hit it.
bool InsideMasks(const Graphic& g, Vec2 screen) {
  // Starts at the parent, so a mask on the element's own object does not clip it. The enabled
  // masks above must all contain the point, edges included: with x 100 and width 50, 150 is inside
  // and 151 outside.
  for (const Transform* t = g.transform().parent(); t != nullptr; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<RectMask2D>();
    if (mask == nullptr || !mask->isActiveAndEnabled()) continue;
    RectInt r = mask->screenRect();
    if (screen.x < static_cast<float>(r.x) || screen.y < static_cast<float>(r.y) ||
        screen.x > static_cast<float>(r.x + r.w) || screen.y > static_cast<float>(r.y + r.h)) {
      return false;
    }
  }
  return true;
}

// Lists a parent before its children and siblings in order, which RaycastAll reverses to get the
// topmost first. An inactive object hides its whole subtree.
void Collect(GameObject& go, std::vector<Graphic*>& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->isActiveAndEnabled() && !g->IsBeingRemoved()) {
      out.push_back(g);
    }
  }
  for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}
}  // namespace

Ref<EventSystem> EventSystem::current() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? CurrentOf(*e) : Ref<EventSystem>();
}

Ref<EventSystem> EventSystem::CurrentOf(const Engine& engine) {
  RenderRegistry* r = RenderRegistry::Find(engine);
  if (r == nullptr || r->eventSystems.empty()) return {};
  return static_cast<EventSystem*>(r->eventSystems.front());
}

void EventSystem::OnEnable() { RenderRegistry::Get(gameObject().engine()).eventSystems.push_back(this); }

void EventSystem::OnDisable() {
  // Drops a press or drag in progress without sending up, exit or end-drag events; enabling again
  // starts with no pointer held.
  ReleasePointer();
  Engine& e = gameObject().engine();
  if (RenderRegistry* r = RenderRegistry::Find(e)) {
    RenderRegistry::Remove(r->eventSystems, static_cast<Component*>(this));
    RenderRegistry::Compact(e);
  }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<Graphic*> hits;
  std::vector<Canvas*> roots = Canvas::RootsOf(gameObject().engine());
  std::vector<Graphic*> drawn;
  // Both lists are in drawing order, so both are walked backwards: the last drawn lies on top.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    drawn.clear();
    Collect((*it)->gameObject(), drawn);
    for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
      if ((*g)->raycastTarget && (*g)->rectTransform().ContainsScreenPoint(screen) && InsideMasks(**g, screen)) {
        hits.push_back(*g);
      }
    }
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(gameObject().engine().input().position()).empty();
}

void EventSystem::ReleasePointer() {
  data_.pointerPress.reset();
  data_.rawPointerPress.reset();
  data_.pointerDrag.reset();
  data_.pointerEnter.reset();
  data_.dragging = false;
  data_.eligibleForClick = false;
  down_ = false;
}

void EventSystem::Process(const InputState& input) {
  Vec2 pos = input.position();
  data_.delta = pos - data_.position;
  data_.position = pos;
  std::vector<Graphic*> hits = RaycastAll(pos);
  GameObject* over = hits.empty() ? nullptr : &hits.front()->gameObject();

  // Enter and exit, for the handlers of the old and the new element.
  GameObject* wasOver = data_.pointerEnter.get();
  if (over != wasOver) {
    GameObject* oldH = FindHandler<IPointerExitHandler>(wasOver);
    GameObject* newH = FindHandler<IPointerEnterHandler>(over);
    data_.pointerEnter = over;
    // Handlers are compared, not elements: moving from a button's label to its image finds the
    // same button twice and sends nothing.
    if (oldH != newH) {
      Send<IPointerExitHandler>(oldH, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
      Send<IPointerEnterHandler>(newH, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
  }

  if (input.pressed()) {
    down_ = true;
    data_.pressPosition = pos;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.rawPointerPress = over;
    // Pressing something that is not the selected selectable clears the selection;
    // an interactable button selects itself in its down handler.
    GameObject* selectable = FindHandler<Button>(over);
    // Cleared before the down event, because the button's down handler may set the selection
    // again.
    if (selectable != selected_.get()) selected_.reset();
    GameObject* pressH = FindHandler<IPointerDownHandler>(over);
    Send<IPointerDownHandler>(pressH, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that handles clicks but not downs is still remembered, or its click could never
    // match at the release.
    data_.pointerPress = pressH != nullptr ? pressH : FindHandler<IPointerClickHandler>(over);
    data_.pointerDrag = FindHandler<IDragHandler>(over);
  }

  // The release frame is included, so a quick move that ends in this frame can still begin a drag.
  if (down_ && (input.held() || input.released())) {
    GameObject* drag = data_.pointerDrag.get();
    if (drag != nullptr && !data_.dragging) {
      Vec2 moved = pos - data_.pressPosition;
      float t = static_cast<float>(std::max(0, pixelDragThreshold));
      // Squared lengths avoid a root: at threshold 10 a move of (6, 8) gives 100 and starts the
      // drag. The second test keeps a threshold of 0 from starting one without movement.
      if (moved.SqrLength() >= t * t && moved.SqrLength() > 0.0F) {
        Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(drag),
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // A drag takes over from a press on another object: that one gets its up, no click.
        if (GameObject* press = data_.pointerPress.get(); press != nullptr && press != drag) {
          Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(press),
                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
          data_.eligibleForClick = false;
          // With the press forgotten, the release below sends this object no second up.
          data_.pointerPress.reset();
        }
      }
    }
    if (data_.dragging && data_.pointerDrag && data_.delta.SqrLength() > 0.0F) {
      Send<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    }
  }

  // down_ is false after ReleasePointer, so a release whose press was dropped is ignored.
  if (input.released() && down_) {
    GameObject* press = data_.pointerPress.get();
    Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(press), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickH = FindHandler<IPointerClickHandler>(over);
    // The click handler is looked up where the pointer is now. Releasing over another part of the
    // same button still matches; releasing over a different object does not.
    if (press != nullptr && press == clickH && data_.eligibleForClick) {
      Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging && data_.pointerDrag) {
      Send<IEndDragHandler>(FindHandler<IEndDragHandler>(data_.pointerDrag.get()),
                            [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared last, as the handlers above are passed data_ and can read the press and drag objects
    // from it.
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
    down_ = false;
  }
}

void EventSystem::Inspect(Inspector& out) { out("pixelDragThreshold", pixelDragThreshold); }

}  // namespace eng::ui
