#pragma once
// The UI event system: hit-tests the UI at the primary pointer each frame (in the
// pointer phase, before Update; UI lies above the world, and Engine::pointerOverUi
// tells the colliders so) and sends the pointer events of EventHandlers.h. The
// currently selected object is the selectable (an interactable Button) that was
// pressed last; pressing anywhere else clears it.
//
// One event system is current per engine: the first enabled one. A StandaloneInputModule
// on its object, when present, must be enabled for it to take input. Events are sent
// only while a UiSystem runs the engine's UI (platform/ui/UiSystem.h).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class Engine;
class GameObject;
class InputState;
}  // namespace eng

namespace eng::ui {

class Graphic;

class EventSystem final : public Component {
 public:
  int pixelDragThreshold = 10;

  static Ref<EventSystem> current();
  static Ref<EventSystem> CurrentOf(const Engine& engine);

  [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }
  // The primary pointer is over a UI element that takes hits.
  [[nodiscard]] bool IsPointerOverGameObject() const;
  // UI elements that take hits at a screen point, topmost first.
  [[nodiscard]] std::vector<Graphic*> RaycastAll(Vec2 screen) const;

  [[nodiscard]] const PointerEventData& pointer() const { return data_; }

  void Inspect(Inspector& out) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  void Process(const InputState& input);
  void ReleasePointer();

  Ref<GameObject> selected_;
  PointerEventData data_;
  bool down_ = false;
};

// Marks which event system takes input; disable it to silence that event system.
class StandaloneInputModule final : public Component {};

}  // namespace eng::ui
