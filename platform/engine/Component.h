#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below;
// their order inside a frame is written down once, in Engine.cpp (Engine::Tick).
//
//   Awake        when created: once, when the object is first active
//   OnEnable     when shown: right after Awake, and on each later activation/enabling
//   Start        when begun: once, in the first frame the component is active and enabled
//   FixedUpdate  at each fixed physics step;  Update each frame;  LateUpdate each late frame
//   OnDisable    when hidden: deactivation, disabling, and before removal
//   OnDestroy    when removed: once (only if Awake ran); removal happens at the end of the frame
//
// A hook that throws is caught by the engine and logged; the frame goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class Inspector;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] const std::string& name() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  [[nodiscard]] bool isActiveAndEnabled() const;
  // True once Destroy() was called on it or its object; it is removed at the end of the frame.
  [[nodiscard]] bool IsBeingRemoved() const { return removing_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Timed sequences owned by this component. They end when it is removed or its
  // object is hidden. Start runs the routine at once up to its first wait.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  // Delayed calls on the game clock; cancelled when the component is removed.
  std::uint64_t Invoke(std::function<void()> fn, float delaySeconds);
  void CancelInvoke(std::uint64_t id);
  void CancelInvoke();

  // Class name without namespaces ("MainController"), for logs and the inspector dump.
  [[nodiscard]] std::string TypeName() const;
  // Fields by name, for the inspector dump and the scene loader (Inspector.h); game
  // components override it.
  virtual void Inspect(Inspector& /*out*/) {}

  // Lifecycle hooks
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // 2D trigger contacts, delivered after each fixed step to both objects' components.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Pointer on this object's own collider: press over it, drag while held after such a
  // press, release after such a press (wherever the pointer is then).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // Immediate-mode debug GUI, drawn over everything.
  virtual void OnGUI() {}

  // The per-frame hooks a component class declares (itself or a base below Component):
  // the engine calls only those, so that a component without an Update (every sprite
  // renderer, every collider) costs nothing in the Update pass. Worked out at compile
  // time by AddComponent, so it is exact: a hook declared anywhere in the class's chain
  // is called.
  enum Hook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kOnGuiHook = 8 };
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    using NoOp = void (Component::*)();
    return static_cast<std::uint8_t>((std::is_same_v<decltype(&T::FixedUpdate), NoOp> ? 0 : kFixedUpdateHook) |
                                     (std::is_same_v<decltype(&T::Update), NoOp> ? 0 : kUpdateHook) |
                                     (std::is_same_v<decltype(&T::LateUpdate), NoOp> ? 0 : kLateUpdateHook) |
                                     (std::is_same_v<decltype(&T::OnGUI), NoOp> ? 0 : kOnGuiHook));
  }

  // App going to the background (paused = true) and coming back; focus changes.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class Scheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool shown_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool removing_ = false;
  std::uint8_t hooks_ = 0xFF;  // HooksOf the component's class
  std::size_t engineIndex_ = 0;
  int runningSequences_ = 0;
  int pendingInvokes_ = 0;
};

}  // namespace eng
