/*
 * Keeps one sorted list of an engine's sprites and particle systems and draws it once per camera.
 * OnRender first brings the list up to date, then DrawWorld filters it by each camera's mask
 * without changing it, so the cameras share one order. The list survives between frames and is
 * rebuilt only when its members or a sort key changed. Its items hold raw pointers taken from the
 * engine's RenderRegistry, so RefreshDrawList must run before DrawWorld.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
namespace {
std::vector<std::pair<const Engine*, RenderSystem*>>& Systems() {
  static std::vector<std::pair<const Engine*, RenderSystem*>> systems;
  return systems;
}
}  // namespace

// The keys are copies made at the last sort; RefreshDrawList compares them with the live fields to
// see whether the order still holds. kind also says which type ptr is cast back to.
struct RenderSystem::Item {
  int layerId;
  int layerValue;
  int order;
  int kind;  // 0 sprite, 1 particles: particles draw after sprites at equal keys
  std::uint64_t creation;
  void* ptr;
};

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)), items_(new std::vector<Item>()) {
  Systems().emplace_back(&engine_, this);
  if (device_) engine_.SetScreenSize(device_->width(), device_->height());
  engine_.AddSystem(this);
}

RenderSystem::~RenderSystem() {
  engine_.RemoveSystem(this);
  std::erase_if(Systems(), [this](const auto& p) { return p.second == this; });
  delete items_;
}

RenderSystem* RenderSystem::Of(const Engine& engine) {
  for (auto& [e, s] : Systems()) {
    if (e == &engine) return s;
  }
  return nullptr;
}

// Adding a pass twice keeps its first place. The pointer is not owned, so a pass must be removed
// before it is destroyed.
void RenderSystem::AddPass(RenderPass* pass) {
  if (std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) passes_.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) { std::erase(passes_, pass); }

void RenderSystem::RefreshDrawList() {
  std::vector<Item>& items = *items_;
  RenderRegistry* r = RenderRegistry::Find(engine_);
  if (r == nullptr) {
    items.clear();
    return;
  }
  // The size test alone would miss one object leaving as another arrives, hence the flag. Once
  // dirty is true the loop below is skipped, so pointers of a list known to be stale are not
  // followed.
  bool dirty = r->drawListDirty || items.size() != r->sprites.size() + r->particles.size();
  // Sorting keys are public fields: notice changes by comparing with the last sort. The
  // layers' drawing values are looked up again only when the layer table has changed.
  const unsigned layers = SortingLayer::Version();
  const bool layersMoved = layers != sortedLayers_;
  for (size_t i = 0; i < items.size() && !dirty; ++i) {
    const Item& it = items[i];
    int id = 0;
    int order = 0;
    if (it.kind == 0) {
      const auto* s = static_cast<const SpriteRenderer*>(it.ptr);
      id = s->sortingLayerID;
      order = s->sortingOrder;
    } else {
      const auto* p = static_cast<const ParticleSystem*>(it.ptr);
      id = p->sortingLayerID;
      order = p->sortingOrder;
    }
    dirty = id != it.layerId || order != it.order ||
            (layersMoved && SortingLayer::GetLayerValueFromID(id) != it.layerValue);
  }
  // Stored even when nothing is dirty, so a layer change that moved none of the listed items is
  // looked into once, not in every frame.
  sortedLayers_ = layers;
  if (!dirty) return;
  items.clear();
  for (SpriteRenderer* s : r->sprites) {
    items.push_back({s->sortingLayerID, SortingLayer::GetLayerValueFromID(s->sortingLayerID), s->sortingOrder, 0,
                     s->creationIndex(), s});
  }
  for (ParticleSystem* p : r->particles) {
    items.push_back({p->sortingLayerID, SortingLayer::GetLayerValueFromID(p->sortingLayerID), p->sortingOrder, 1,
                     p->creationIndex(), p});
  }
  // std::sort does not keep equal items in place, so the creation index settles the last tie. With
  // equal layer values and order 5 on both, a sprite created 9th still comes before particles
  // created 2nd, as kind is compared first.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.creation < b.creation;
  });
  r->drawListDirty = false;
}

void RenderSystem::DrawWorld(const Camera& camera) {
  if (camera.clearFlags == CameraClearFlags::SolidColor) device_->Clear(camera.backgroundColor);
  ViewMapping view = ViewMapping::ForCamera(camera);
  std::uint32_t mask = camera.cullingMask;
  for (const Item& it : *items_) {
    if (it.kind == 0) {
      auto* s = static_cast<SpriteRenderer*>(it.ptr);
      if (!s->sprite || s->color.a <= 0.0F) continue;
      GameObject& go = s->gameObject();
      if ((mask & (1U << static_cast<unsigned>(go.layer()))) == 0U) continue;
      const Transform& t = go.transform();
      Vec3 scale = t.lossyScale();
      device_->Draw(view.SpriteQuad(*s->sprite, t.position(), t.rotationZ(), scale.xy(), s->flipX, s->flipY, s->color));
      ++lastWorldDraws_;
    } else {
      auto* p = static_cast<ParticleSystem*>(it.ptr);
      if (p->particleCount() == 0) continue;
      if ((mask & (1U << static_cast<unsigned>(p->gameObject().layer()))) == 0U) continue;
      SpriteRef sprite = p->sprite ? p->sprite : sprites::SoftDot();
      Vec2 size = sprite->size();
      float extent = std::max(size.x, size.y);
      if (extent <= 0.0F) continue;
      for (const Particle& part : p->particles()) {
        // The longer side takes the particle's size and the shape is kept: a 2 x 1 sprite at size
        // 0.5 gets k = 0.25 and draws 0.5 x 0.25. The test of extent above keeps this from
        // dividing by zero.
        float k = p->CurrentSize(part) / extent;
        device_->Draw(view.SpriteQuad(*sprite, p->WorldPosition(part), part.rotation, {k, k}, false, false,
                                      p->CurrentColor(part)));
        ++lastWorldDraws_;
      }
    }
  }
}

void RenderSystem::OnRender(Engine& engine) {
  lastWorldDraws_ = 0;
  if (device_) {
    if (!device_->isWindow() &&
        (device_->width() != engine.screenWidth() || device_->height() != engine.screenHeight())) {
      device_->Resize(engine.screenWidth(), engine.screenHeight());
    }
    device_->ResetStats();
    RefreshDrawList();
    const std::vector<Camera*>& cameras = Camera::AllOf(engine);
    // With no camera nothing in DrawWorld clears, and the last frame would stay on the target.
    if (cameras.empty()) device_->Clear(Color::Black());
    for (Camera* c : cameras) DrawWorld(*c);
  }
  // Passes run without a device too, so device() may be null in Render. The index and size() are
  // read afresh at each step, so a pass may add another while it runs.
  for (size_t i = 0; i < passes_.size(); ++i) passes_[i]->Render(*this);
  inGui_ = device_ != nullptr;
  engine.DispatchGui();
  inGui_ = false;
}

void RenderSystem::Present() {
  if (device_) device_->Present();
}

}  // namespace eng
