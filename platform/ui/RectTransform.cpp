/*
 * Computes UI rectangles from anchors and carries them down the hierarchy, and converts between
 * those rectangles and screen points. Layout stores rect_ relative to the element's own pivot,
 * writes the pivot's place to the Transform, then passes rect_ to the children, so parents are
 * laid out before what they contain. The screen queries read the stored rectangle and the
 * Transform, so after a field change they are right only once a layout has run.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Canvas.h"

namespace eng::ui {

// A first rectangle from sizeDelta alone, as if the anchors coincided, until a layout takes the
// parent into account.
void RectTransform::Awake() { rect_ = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }

void RectTransform::Stretch() {
  anchorMin = {0.0F, 0.0F};
  anchorMax = {1.0F, 1.0F};
  anchoredPosition = {0.0F, 0.0F};
  sizeDelta = {0.0F, 0.0F};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  float parentSpan = 0.0F;
  if (Transform* p = transform().parent()) {
    if (auto* pr = p->gameObject().GetComponent<RectTransform>()) parentSpan = axis == 0 ? pr->rect_.w : pr->rect_.h;
  }
  if (axis == 0) {
    // Layout's size formula solved for sizeDelta: for a size of 200 with anchors 0 to 1 in a 300
    // wide parent, it is 200 - 300 = -100. Without a parent rectangle the span counts as 0.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSpan;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSpan;
  }
  UpdateLayout();
}

void RectTransform::Layout(Rect parent) {
  // Anchor rectangle inside the parent (relative to the parent's pivot).
  float ax0 = parent.x + anchorMin.x * parent.w;
  float ay0 = parent.y + anchorMin.y * parent.h;
  float ax1 = parent.x + anchorMax.x * parent.w;
  float ay1 = parent.y + anchorMax.y * parent.h;
  // For a parent with x = -100 and w = 200, anchors 0 to 1, sizeDelta -20 and a centred pivot, w
  // is 200 - 20 = 180, px is 0 and rect_.x is -90.
  float w = (ax1 - ax0) + sizeDelta.x;
  float h = (ay1 - ay0) + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  rect_ = {-pivot.x * w, -pivot.y * h, w, h};
  Transform& t = transform();
  Vec3 lp = t.localPosition();
  // The parent rectangle is measured from the parent's pivot, which is its Transform's origin, so
  // px and py serve directly as the local position.
  if (lp.x != px || lp.y != py) t.SetLocalPosition({px, py, lp.z});
  LayoutChildren();
}

void RectTransform::LayoutChildren() {
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (auto* rt = go.GetComponent<RectTransform>()) {
      rt->Layout(rect_);
    } else {
      // A plain object between UI elements passes the rectangle on unchanged.
      for (Transform* grand : child->children()) {
        if (auto* g = grand->gameObject().GetComponent<RectTransform>()) g->Layout(rect_);
      }
    }
  }
}

void RectTransform::UpdateLayout() {
  // A root canvas has no parent rectangle to work from, so its Canvas runs the layout.
  if (auto* c = gameObject().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) {
    c->UpdateLayout();
    return;
  }
  Rect parent{};
  if (Transform* p = transform().parent()) {
    if (auto* pr = p->gameObject().GetComponent<RectTransform>()) parent = pr->rect_;
  }
  Layout(parent);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    // The walk goes on to the top and keeps the last match, so with nested canvases the outermost
    // one wins.
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  }
  return found;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  Canvas* c = canvas();
  if (c == nullptr) {
    for (int i = 0; i < 4; ++i) out[i] = {};
    return;
  }
  ViewMapping m = c->mapping();
  const Transform& t = transform();
  Vec2 local[4] = {{rect_.x, rect_.y},
                   {rect_.x, rect_.y + rect_.h},
                   {rect_.x + rect_.w, rect_.y + rect_.h},
                   {rect_.x + rect_.w, rect_.y}};
  for (int i = 0; i < 4; ++i) out[i] = m.ToScreen(t.TransformPoint(Vec3(local[i], 0.0F)));
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  Canvas* c = canvas();
  if (c == nullptr) return false;
  // The element's own depth picks the point along the view that lies on its plane.
  Vec3 world = c->mapping().ToWorld(screen, transform().position().z);
  local = transform().InverseTransformPoint(world).xy();
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  // The conversion has already undone rotation and scale, so an upright box test is enough. Edges
  // count as inside, so two elements sharing an edge both contain a point on it.
  return local.x >= rect_.x && local.x <= rect_.x + rect_.w && local.y >= rect_.y && local.y <= rect_.y + rect_.h;
}

void RectTransform::Inspect(Inspector& out) {
  out("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition);
  out("sizeDelta", sizeDelta);
}

}  // namespace eng::ui
