#pragma once
// The engine: owns every scene object, the clock, the sequences, the tweens, the
// scenes, the store, the resources, the random source and the pointer state, and runs
// one frame per Tick. The frame order is written down once, in Engine::Tick.
//
// One engine is "current" at a time (the static facades Time, Input, PlayerPrefs,
// Random, SceneManager, Resources read it). Everything here runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace eng {

struct EngineConfig {
  std::string dataPath;               // persistent data folder; empty: memory-only store
  std::string assetsPath = "assets";  // text assets and art
  std::string prefsFile = "prefs.json";
  std::uint64_t seed = 12345;
  float fixedDeltaTime = 0.02F;
  int screenWidth = 1920;
  int screenHeight = 1080;
};

// Platform pieces (physics, UI events, rendering) plug into the frame through this.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After the pointer state is latched and before Update: UI and collider pointer events.
  virtual void OnPointerEvents(Engine& /*engine*/) {}
  // After the FixedUpdate of every component, once per fixed step.
  virtual void OnFixedStep(Engine& /*engine*/, float /*dt*/) {}
  // Draw the finished frame (and the debug GUI).
  virtual void OnRender(Engine& /*engine*/) {}
  // Before the objects of a scene are removed by a scene load.
  virtual void OnSceneUnloading(Engine& /*engine*/, Scene& /*scene*/) {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  // --- Objects ---
  // Made in the active scene (or under parent, in the parent's scene).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, float rotationZ, Transform* parent = nullptr);
  // Removal takes effect at the end of the frame (or after delaySeconds of game time).
  void Destroy(GameObject& go, float delaySeconds = 0.0F);
  void Destroy(Component& c);
  // Removes a component or object at once (scene building, shutdown). Never call from a hook.
  void DestroyImmediate(GameObject& go);

  // First active object with that name, or the object at a path "Canvas/Panel/Button".
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
  [[nodiscard]] GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (c == nullptr || c->removing_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (c == nullptr || c->removing_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }
  // Every live object, in creation order.
  [[nodiscard]] std::vector<GameObject*> AllObjects() const;
  [[nodiscard]] std::size_t ObjectCount() const { return liveObjects_; }

  // Groups object creation so that lifecycle hooks run only once the whole group
  // exists and its fields are set (scene builders, templates). Nests.
  class Batch {
   public:
    explicit Batch(Engine& e) : e_(e) { e_.BeginBatch(); }
    ~Batch() { e_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Engine& e_;
  };

  // --- Frame ---
  // One frame: dt of game time before scaling, realDt of real time.
  void Tick(float dt, float realDt);
  void Tick(float dt) { Tick(dt, dt); }
  // Runs OnGUI of every active component (the render back-end calls it while drawing).
  void DispatchGui();

  // --- Services ---
  [[nodiscard]] TimeState& time() { return time_; }
  [[nodiscard]] Scheduler& sequences() { return scheduler_; }
  [[nodiscard]] TweenManager& tweens() { return tweens_; }
  [[nodiscard]] InputState& input() { return input_; }
  [[nodiscard]] KeyValueStore& prefs() { return *prefs_; }
  [[nodiscard]] ResourceStore& resources() { return resources_; }
  [[nodiscard]] Rng& random() { return rng_; }
  [[nodiscard]] const EngineConfig& config() const { return config_; }
  [[nodiscard]] const std::string& persistentDataPath() const { return config_.dataPath; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Screen size in pixels (render back-end).
  void SetScreenSize(int w, int h);
  [[nodiscard]] int screenWidth() const { return screenW_; }
  [[nodiscard]] int screenHeight() const { return screenH_; }
  // Hooks the presentation layer fills so that lower layers need not know it: the main
  // camera's conversions (scripted drivers press at world positions; colliders take
  // pointer presses) and the UI event system's "is the pointer over UI" test (UI on
  // top blocks presses on colliders). Empty until a camera / event system exists.
  std::function<Vec2(Vec3)> worldToScreen;
  std::function<Vec3(Vec2)> screenToWorld;
  std::function<bool(Vec2)> pointerOverUi;

  // --- Scenes ---
  int RegisterScene(std::string name, SceneBuilder build);
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads a scene at once (start-up and tests); never call from a hook.
  void LoadSceneNow(std::string_view name);
  [[nodiscard]] SceneInfo activeScene() const;
  [[nodiscard]] Scene& activeSceneRef() { return *active_; }
  [[nodiscard]] Scene& persistentScene() { return *persistent_; }
  [[nodiscard]] const std::vector<SceneDef>& registeredScenes() const { return sceneDefs_; }
  Signal<SceneInfo, LoadSceneMode> sceneLoaded;
  Signal<SceneInfo, SceneInfo> activeSceneChanged;
  void MarkPersistent(GameObject& go);
  // Emitted as the last step of every Tick: the main loop has finished a frame
  // (watchdogs listen to it).
  Signal<> frameFinished;

  // --- Application state ---
  // The platform reports going to the background and back; the store is saved when
  // the app goes to the background or quits.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  void Quit();
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  [[nodiscard]] bool applicationPaused() const { return paused_; }

  // For tests: the phases in the order the last Tick ran them.
  [[nodiscard]] const std::vector<std::string_view>& lastFramePhases() const { return phases_; }
  void SetPhaseTracing(bool on) { tracePhases_ = on; }

 private:
  friend class GameObject;
  friend class Component;

  void BeginBatch();
  void EndBatch();
  void Register(Component& c);
  void OnActivated(GameObject& go);
  void OnDeactivated(GameObject& go);
  void RunAwakeAndEnable(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void Call(Component& c, void (Component::*hook)(), const char* name);
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates(void (Component::*hook)(), std::uint8_t hookBit, const char* name);
  void ProcessRemovals();
  void RemoveNow(GameObject& go);
  void RemoveComponentNow(Component& c);
  void MarkRemoving(GameObject& go);
  void ProcessSceneLoad();
  void PerformLoad(const SceneDef& def);
  void Phase(std::string_view name);
  void SetHierarchyActive(GameObject& go, bool parentActive);
  const SceneDef* FindScene(std::string_view name) const;
  const SceneDef* FindScene(int buildIndex) const;
  void QueueLoad(const SceneDef* def, std::shared_ptr<AsyncOperation> op, bool async);

  EngineConfig config_;
  TimeState time_;
  Scheduler scheduler_;
  TweenManager tweens_;
  InputState input_;
  std::unique_ptr<KeyValueStore> prefs_;
  ResourceStore resources_;
  Rng rng_;
  std::vector<EngineSystem*> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots compacted
  std::size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // creation order; null slots compacted
  std::vector<Handle> startQueue_;
  std::vector<Handle> startScratch_;
  std::vector<Handle> removalQueue_;
  std::vector<Handle> batchComponents_;
  int batchDepth_ = 0;
  bool needsCompaction_ = false;

  std::vector<SceneDef> sceneDefs_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> building_;  // scene being built by a load, then made active
  int nextSceneHandle_ = 1;
  struct PendingLoad {
    const SceneDef* def = nullptr;
    std::shared_ptr<AsyncOperation> op;
    bool async = false;
    std::uint64_t requestFrame = 0;
    bool reported = false;  // an async load has shown progress 0.9 for a frame
  };
  std::vector<PendingLoad> pendingLoads_;

  int screenW_;
  int screenH_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool tracePhases_ = false;
  std::vector<std::string_view> phases_;
  Engine* previousCurrent_ = nullptr;
};

}  // namespace eng
