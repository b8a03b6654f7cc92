/*
 * Ties an engine's canvases and event system to its frame phases and to the render passes. In the
 * pointer phase the root canvases are laid out before the event system processes input, so hits
 * are tested against fresh rectangles; rendering lays them out again and draws each tree under the
 * clips of its masks. A static list lets Of find the system of an engine. The destructor undoes
 * the registrations through engine_ and render_, so both must outlive this object.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace eng::ui {
namespace {
// Built at first use, so the list exists before the first system registers, whatever the order of
// static initialisation.
std::vector<std::pair<const Engine*, UiSystem*>>& Systems() {
  static std::vector<std::pair<const Engine*, UiSystem*>> systems;
  return systems;
}

// The input module is optional: without one the event system takes input, but a module that is
// switched off blocks it.
bool TakesInput(const EventSystem& es) {
  if (!es.isActiveAndEnabled()) return false;
  auto* module = es.gameObject().GetComponent<StandaloneInputModule>();
  return module == nullptr || module->isActiveAndEnabled();
}

RectInt Intersect(RectInt a, RectInt b) {
  int x0 = std::max(a.x, b.x);
  int y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w);
  int y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet get size 0, not a negative one: spans 0 to 10 and 20 to 30 give x0
  // = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Hierarchy order; a RectMask2D clips its subtree (nested masks intersect).
void DrawTree(GameObject& go, const GraphicDrawContext& ctx, const RectInt* clip) {
  if (!go.activeInHierarchy()) return;
  // Lives in this call's frame because the children receive a pointer to it through inner.
  RectInt mine;
  const RectInt* inner = clip;
  if (auto* mask = go.GetComponent<RectMask2D>(); mask != nullptr && mask->isActiveAndEnabled()) {
    mine = clip != nullptr ? Intersect(*clip, mask->screenRect()) : mask->screenRect();
    inner = &mine;
    ctx.device->SetClip(inner);
  }
  // An object's own graphics come before its children, so the children appear on top.
  for (const auto& c : go.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->isActiveAndEnabled() && !g->IsBeingRemoved()) {
      g->DrawGraphic(ctx);
    }
  }
  for (Transform* child : go.transform().children()) DrawTree(child->gameObject(), ctx, inner);
  // Siblings drawn next need the caller's clip back; null means no mask lies above.
  if (inner != clip) ctx.device->SetClip(clip);
}
}  // namespace

UiSystem::UiSystem(Engine& engine, RenderSystem* render) : engine_(engine), render_(render) {
  Systems().emplace_back(&engine_, this);
  engine_.AddSystem(this);
  if (render_ != nullptr) render_->AddPass(this);
  Engine* e = &engine_;
  // The current event system is looked up at each call, so a replaced one is picked up without
  // setting this again.
  engine_.pointerOverUi = [e](Vec2 screen) {
    Ref<EventSystem> es = EventSystem::CurrentOf(*e);
    return es && TakesInput(*es) && !es->RaycastAll(screen).empty();
  };
}

UiSystem::~UiSystem() {
  if (render_ != nullptr) render_->RemovePass(this);
  engine_.RemoveSystem(this);
  engine_.pointerOverUi = nullptr;
  std::erase_if(Systems(), [this](const auto& p) { return p.second == this; });
}

UiSystem* UiSystem::Of(const Engine& engine) {
  for (auto& [e, s] : Systems()) {
    if (e == &engine) return s;
  }
  return nullptr;
}

void UiSystem::UpdateLayout() {
  for (Canvas* c : Canvas::RootsOf(engine_)) {
    if (c->isActiveAndEnabled()) c->UpdateLayout();
  }
}

void UiSystem::OnPointerEvents(Engine& engine) {
  UpdateLayout();
  Ref<EventSystem> es = EventSystem::CurrentOf(engine);
  if (es && TakesInput(*es)) es->Process(engine.input());
}

void UiSystem::OnRender(Engine& engine) {
  // With a render system the GUI runs there, after the canvases.
  if (render_ == nullptr && RenderSystem::Of(engine) == nullptr) engine.DispatchGui();
}

void UiSystem::Render(RenderSystem& system) {
  // Elements may have moved since the pointer phase, so the layout is redone; it runs even when
  // there is no device to draw on.
  UpdateLayout();
  RenderDevice* device = system.device();
  if (device == nullptr) return;
  for (Canvas* c : Canvas::RootsOf(engine_)) {
    if (!c->isActiveAndEnabled()) continue;
    GraphicDrawContext ctx;
    ctx.device = device;
    ctx.mapping = c->mapping();
    ctx.canvas = c;
    ctx.pixelsPerCanvasUnit = c->scaleFactor();
    DrawTree(c->gameObject(), ctx, nullptr);
  }
}

}  // namespace eng::ui
