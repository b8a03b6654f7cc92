/*
 * Registers enabled cameras with their engine's RenderRegistry and converts between screen pixels
 * and world units. OnEnable and OnDisable keep the registry's list current; MainOf and AllOf read
 * that list, and the conversions go through ViewMapping. The engine's conversion hooks look up the
 * main camera on each call, so they do not depend on the camera that installed them.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ViewMapping.h"

namespace eng {

Ref<Camera> Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? MainOf(*e) : Ref<Camera>();
}

Ref<Camera> Camera::MainOf(const Engine& engine) {
  RenderRegistry* r = RenderRegistry::Find(engine);
  if (r == nullptr || r->cameras.empty()) return {};
  for (Camera* c : r->cameras) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return r->cameras.front();
}

// Sorts the registry's own list and returns a reference to it. Enabling or disabling a camera
// changes that same vector, so do not do so while looping over the result.
const std::vector<Camera*>& Camera::AllOf(const Engine& engine) {
  static const std::vector<Camera*> none;
  RenderRegistry* r = RenderRegistry::Find(engine);
  if (r == nullptr) return none;
  // Depths may change at any time; the list is short. (std::sort: the creation tie-break
  // makes the order total, and unlike stable_sort it needs no buffer each frame.)
  std::sort(r->cameras.begin(), r->cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->creation_ < b->creation_;
  });
  return r->cameras;
}

int Camera::pixelWidth() const { return gameObject().engine().screenWidth(); }
int Camera::pixelHeight() const { return gameObject().engine().screenHeight(); }
// Both sides are cast first, since integer division would turn 1280 / 720 into 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::pixelsPerUnit() const {
  // The lower bound keeps a zero or negative size from dividing by zero or flipping the sign. A
  // height of 720 and a size of 5 give 72 pixels per unit.
  float size = orthographicSize > 1e-6F ? orthographicSize : 1e-6F;
  return static_cast<float>(pixelHeight()) / (2.0F * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 cam = transform().position();
  return ViewMapping::ForCamera(*this).ToWorld(screen.xy(), cam.z + screen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 cam = transform().position();
  Vec2 s = ViewMapping::ForCamera(*this).ToScreen(world);
  // With the camera at z -10, a point at z 0 gets 10; ScreenToWorldPoint adds that 10 back to
  // reach 0.
  return {s.x, s.y, world.z - cam.z};
}

Rect Camera::viewRect() const {
  Vec3 p = transform().position();
  float h = orthographicSize * 2.0F;
  // On a 1280 by 720 screen with size 5, the view is 10 high and about 17.78 wide.
  float w = h * aspect();
  return {p.x - w * 0.5F, p.y - h * 0.5F, w, h};
}

// Set here and not in OnEnable, so a camera that is disabled and enabled again keeps its place
// among cameras of equal depth.
void Camera::Awake() { creation_ = NextCreationIndex(); }

void Camera::OnEnable() {
  Engine& e = gameObject().engine();
  RenderRegistry& r = RenderRegistry::Get(e);
  r.cameras.push_back(this);
  // The hooks follow whichever camera is main when they are called; without one they
  // map screen pixels 1:1 so scripted input still lands somewhere sensible.
  Engine* engine = &e;
  // Hooks already set are kept. The lambdas capture the engine, not this camera, so they stay
  // usable after it is gone.
  if (!e.worldToScreen) {
    e.worldToScreen = [engine](Vec3 w) -> Vec2 {
      Ref<Camera> c = Camera::MainOf(*engine);
      return c ? c->WorldToScreenPoint(w).xy() : w.xy();
    };
  }
  if (!e.screenToWorld) {
    e.screenToWorld = [engine](Vec2 s) -> Vec3 {
      Ref<Camera> c = Camera::MainOf(*engine);
      return c ? c->ScreenToWorldPoint(Vec3(s, 0.0F)) : Vec3(s, 0.0F);
    };
  }
}

void Camera::OnDisable() {
  Engine& e = gameObject().engine();
  if (RenderRegistry* r = RenderRegistry::Find(e)) {
    RenderRegistry::Remove(r->cameras, this);
    RenderRegistry::Compact(e);
  }
}

void Camera::Inspect(Inspector& out) {
  out("orthographicSize", orthographicSize)("backgroundColor", backgroundColor)("depth", depth);
  out("clearFlags", clearFlags)("cullingMask", cullingMask);
}

}  // namespace eng
