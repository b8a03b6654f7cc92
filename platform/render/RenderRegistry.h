#pragma once
// Internal to the render and UI folders: the shown renderers, particle systems, cameras
// and canvases of each engine. Components enter in OnEnable and leave in OnDisable (the
// engine calls OnDisable before any removal), so the lists hold exactly what is shown.
// A registry is dropped when its last entry leaves.

#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

class Engine;
class SpriteRenderer;
class ParticleSystem;
class Camera;
class Component;

struct RenderRegistry {
  std::vector<SpriteRenderer*> sprites;  // in no order: each knows its slot (swap-removed)
  std::vector<ParticleSystem*> particles;
  std::vector<Camera*> cameras;          // kept sorted by depth, then creation
  std::vector<Component*> canvases;      // ui::Canvas, unsorted
  std::vector<Component*> eventSystems;  // ui::EventSystem, in enabling order
  bool drawListDirty = true;

  [[nodiscard]] bool empty() const {
    return sprites.empty() && particles.empty() && cameras.empty() && canvases.empty() && eventSystems.empty();
  }

  // Existing registry or nullptr.
  static RenderRegistry* Find(const Engine& engine);
  static RenderRegistry& Get(const Engine& engine);
  // Drops the registry when it holds nothing.
  static void Compact(const Engine& engine);

  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
};

// Process-wide creation counter: the last tie-break of every draw order.
std::uint64_t NextCreationIndex();

}  // namespace eng
