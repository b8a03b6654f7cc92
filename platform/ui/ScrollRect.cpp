#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {
namespace {
// Range of the content pivot's position along one axis so that the content covers the
// viewport, or stays inside it when it is smaller.
void Limits(float viewMin, float viewSize, float rectMin, float rectSize, float& lo, float& hi) {
  float a = viewMin + viewSize - rectMin - rectSize;  // content's far edge on the viewport's far edge
  float b = viewMin - rectMin;                        // content's near edge on the viewport's near edge
  lo = std::min(a, b);
  hi = std::max(a, b);
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (c == nullptr || v == nullptr) return;
  // The anchors' reference point stays put while the content moves.
  Vec3 lp = c->transform().localPosition();
  Vec2 anchorRef{lp.x - c->anchoredPosition.x, lp.y - c->anchoredPosition.y};
  Rect cr = c->rect();
  Rect vr = v->rect();
  Vec2 want = anchorRef + anchored;
  float lo = 0.0F;
  float hi = 0.0F;
  Limits(vr.x, vr.w, cr.x, cr.w, lo, hi);
  want.x = horizontal ? Clamp(want.x, lo, hi) : lp.x;
  Limits(vr.y, vr.h, cr.y, cr.h, lo, hi);
  want.y = vertical ? Clamp(want.y, lo, hi) : lp.y;
  Vec2 next = want - anchorRef;
  if (next == c->anchoredPosition) return;
  c->anchoredPosition = next;
  c->UpdateLayout();
  onValueChanged.Emit(next);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!content || v == nullptr) return;
  dragging_ = v->ScreenPointToLocal(e.pressPosition, startLocal_);
  startContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  Vec2 local;
  if (!dragging_ || v == nullptr || !v->ScreenPointToLocal(e.position, local)) return;
  SetContentPosition(startContent_ + (local - startLocal_));
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

void ScrollRect::Inspect(Inspector& out) {
  out("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
}

}  // namespace eng::ui
