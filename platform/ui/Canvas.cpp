/*
 * Sizes and places canvases, and sorts an engine's root canvases for drawing and hit-testing. An
 * enabled canvas registers itself in the engine's RenderRegistry, from which RootsOf builds the
 * sorted list. UpdateLayout works on the outermost canvas: it sets that canvas's rectangle from
 * the screen, or from its own size in world space, then lays out the children. drawsAsOverlay
 * decides between screen pixels and a camera for layout, mapping and order alike.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace || !scaleWithScreenSize) return 1.0F;
  const Engine& e = gameObject().engine();
  // The floor of 1 keeps a zero reference size from dividing by zero.
  float w = static_cast<float>(e.screenWidth()) / std::max(1.0F, referenceResolution.x);
  float h = static_cast<float>(e.screenHeight()) / std::max(1.0F, referenceResolution.y);
  float t = Clamp01(matchWidthOrHeight);
  // Blending logarithms gives a geometric mean: on a 3840 x 1080 screen with the default reference
  // the ratios are 2 and 1, and at 0.5 the factor is 2^0.5, about 1.41, not 1.5.
  return std::exp2(Lerp(std::log2(w), std::log2(h), t));
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Does not stop at the first canvas found, so the outermost one wins.
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

Camera* Canvas::viewCamera() const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return worldCamera.get();
    case RenderMode::WorldSpace:
      // The main camera is a fallback for world space only; a screen-space camera canvas without a
      // camera becomes an overlay instead.
      return worldCamera ? worldCamera.get() : Camera::MainOf(gameObject().engine()).get();
  }
  return nullptr;
}

bool Canvas::drawsAsOverlay() const {
  return renderMode == RenderMode::ScreenSpaceOverlay || (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

ViewMapping Canvas::mapping() const {
  const Engine& e = gameObject().engine();
  if (!drawsAsOverlay()) {
    if (Camera* cam = viewCamera()) return ViewMapping::ForCamera(*cam);
  }
  return ViewMapping::Pixels(e.screenWidth(), e.screenHeight());
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) {
    // The outermost canvas has none above it, so this forwards once at most.
    rootCanvas()->UpdateLayout();
    return;
  }
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Engine& e = gameObject().engine();
  Transform& t = transform();
  if (renderMode == RenderMode::WorldSpace) {
    // The rectangle is relative to the pivot: size 200 x 100 with pivot (0.5, 0.5) gives x -100, y
    // -50.
    rt->rect_ = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
  } else {
    // Screen-space canvases are placed by the screen: one canvas unit is 1/scale of a
    // screen pixel, the rectangle is the whole screen.
    float s = scaleFactor();
    float w = static_cast<float>(e.screenWidth()) / s;
    float h = static_cast<float>(e.screenHeight()) / s;
    Vec3 pos{static_cast<float>(e.screenWidth()) * 0.5F, static_cast<float>(e.screenHeight()) * 0.5F, 0.0F};
    float unit = s;
    if (Camera* cam = drawsAsOverlay() ? nullptr : viewCamera()) {
      Vec3 c = cam->transform().position();
      pos = {c.x, c.y, c.z + planeDistance};
      // Canvas units become world units: at scale 1 and 100 pixels per unit, one canvas unit is
      // 0.01 world units.
      unit = s / cam->pixelsPerUnit();
    }
    if (t.position() != pos) t.SetPosition(pos);
    if (t.rotationZ() != 0.0F) t.SetRotationZ(0.0F);
    Vec3 scale{unit, unit, 1.0F};
    if (t.localScale() != scale) t.SetLocalScale(scale);
    // The screen owns these values, so whatever was set on a root's RectTransform in these modes
    // is overwritten at each layout.
    rt->anchorMin = rt->anchorMax = {0.5F, 0.5F};
    rt->pivot = {0.5F, 0.5F};
    rt->anchoredPosition = {};
    rt->sizeDelta = {w, h};
    rt->rect_ = {-w * 0.5F, -h * 0.5F, w, h};
  }
  rt->LayoutChildren();
}

std::vector<Canvas*> Canvas::RootsOf(const Engine& engine) {
  std::vector<Canvas*> out;
  RenderRegistry* r = RenderRegistry::Find(engine);
  if (r == nullptr) return out;
  for (Component* c : r->canvases) {
    auto* canvas = static_cast<Canvas*>(c);
    if (canvas->isRootCanvas() && !canvas->IsBeingRemoved()) out.push_back(canvas);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    bool ao = a->drawsAsOverlay();
    bool bo = b->drawsAsOverlay();
    if (ao != bo) return !ao;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so the creation index settles ties and keeps the order the same
    // from call to call.
    return a->creation_ < b->creation_;
  });
  return out;
}

void Canvas::Awake() {
  // Taken here rather than in OnEnable: re-enabling appends the canvas to the registry again, but
  // its place among equals stays the same.
  creation_ = NextCreationIndex();
  if (gameObject().GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { RenderRegistry::Get(gameObject().engine()).canvases.push_back(this); }

void Canvas::OnDisable() {
  Engine& e = gameObject().engine();
  if (RenderRegistry* r = RenderRegistry::Find(e)) {
    RenderRegistry::Remove(r->canvases, static_cast<Component*>(this));
    RenderRegistry::Compact(e);
  }
}

void Canvas::Inspect(Inspector& out) {
  out("renderMode", renderMode)("worldCamera", worldCamera)("planeDistance", planeDistance)("sortingOrder",
                                                                                            sortingOrder);
  out("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight);
  out("scaleWithScreenSize", scaleWithScreenSize)("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace eng::ui
