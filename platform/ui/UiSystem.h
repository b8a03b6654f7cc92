#pragma once
// Runs an engine's UI: lays the canvases out and sends the current event system's
// pointer events in the pointer phase, fills Engine::pointerOverUi, and draws the
// canvases as an overlay pass of the render system (when there is one). Without a
// render system it still runs the debug GUI's OnGUI each frame (logic tests).
//
// Create one per engine, after the engine (and after its RenderSystem, if any); it
// removes itself when destroyed.

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace eng::ui {

class UiSystem final : public EngineSystem, public RenderPass {
 public:
  explicit UiSystem(Engine& engine, RenderSystem* render = nullptr);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Of(const Engine& engine);

  // Lays out every canvas now (also done each frame before events and drawing).
  void UpdateLayout();

  void OnPointerEvents(Engine& engine) override;
  void OnRender(Engine& engine) override;
  void Render(RenderSystem& system) override;

 private:
  Engine& engine_;
  RenderSystem* render_;
};

}  // namespace eng::ui
