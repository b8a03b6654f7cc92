#pragma once
// Draws the engine's frame on a render device, as an EngineSystem (the render phase):
//   for each camera (depth order): clear, then the world's sprites and particles by
//   sorting layer, sorting order and creation order, culled to the view;
//   then the overlay passes in the order they were added (the UI's canvases);
//   then the debug GUI (Engine::DispatchGui), over everything.
// Without a device (nullptr) nothing is drawn but the GUI still runs, for logic tests.
//
// Create one per engine, after the engine and before its first Tick; it removes itself
// from the engine when destroyed.

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ViewMapping.h"

namespace eng {

class RenderSystem;
class Camera;

// Something drawn after the world (UI canvases).
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Render(RenderSystem& system) = 0;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The render system drawing an engine's frames; nullptr when none.
  static RenderSystem* Of(const Engine& engine);

  [[nodiscard]] Engine& engine() const { return engine_; }
  [[nodiscard]] RenderDevice* device() const { return device_.get(); }
  void AddPass(RenderPass* pass);
  void RemovePass(RenderPass* pass);

  void OnRender(Engine& engine) override;
  // Shows the frame (the app runner calls it after Tick).
  void Present();

  // True while the debug GUI runs with a device to draw on.
  [[nodiscard]] bool drawingGui() const { return inGui_; }
  // Sprites and particle quads drawn in the last frame (after culling).
  [[nodiscard]] int lastWorldDraws() const { return lastWorldDraws_; }

 private:
  void DrawWorld(const Camera& camera);
  void RefreshDrawList();

  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  std::vector<RenderPass*> passes_;
  struct Item;
  std::vector<Item>* items_ = nullptr;  // sorted world draw list, reused every frame
  unsigned sortedLayers_ = 0;           // SortingLayer::Version the list's layer values are of
  bool inGui_ = false;
  int lastWorldDraws_ = 0;
};

}  // namespace eng
