/*
 * Owns the scene objects and drives their components through each frame. A new component is
 * registered and gets Awake and OnEnable at once, or when the outermost batch closes; Start waits
 * for the next frame's begin phase. Destroy only marks and queues, and ProcessRemovals later runs
 * the last hooks and frees. Queues hold handles that are looked up on use, so a target freed in
 * the meantime is skipped. Removal leaves null slots in the object and component lists, which
 * keeps the stored indexes valid until compaction renumbers them.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {
std::atomic<Engine*> g_current{nullptr};
constexpr double kStepEpsilon = 1e-7;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), rng_(config_.seed), screenW_(config_.screenWidth), screenH_(config_.screenHeight) {
  // Remembers the engine it displaces, so that the destructor can put that one back.
  previousCurrent_ = g_current.exchange(this);
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  std::string prefsPath;
  if (!config_.dataPath.empty()) {
    files::CreateDirectories(config_.dataPath);
    prefsPath = files::Join(config_.dataPath, config_.prefsFile);
  }
  prefs_ = std::make_unique<KeyValueStore>(prefsPath);
  resources_.SetAssetsRoot(config_.assetsPath);
  // Both built-in scenes carry build index -1, which RegisterScene never hands out because it
  // counts from 0.
  active_ = std::make_unique<Scene>("Untitled", -1, nextSceneHandle_++);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++);
}

Engine::~Engine() {
  // Current during teardown, so OnDisable and OnDestroy hooks that use the Time or SceneManager
  // facades reach this engine.
  Engine* before = g_current.exchange(this);
  scheduler_.Clear();
  tweens_.KillAll();
  // Every object gets its OnDisable and OnDestroy, as on quitting the app.
  for (auto& go : objects_) {
    // Roots are enough: Destroy marks the whole subtree, and RemoveNow walks it.
    if (go && go->transform().parent() == nullptr && !go->removing_) Destroy(*go);
  }
  ProcessRemovals();
  // Cleared a second time because the hooks just run may have started sequences or delayed calls.
  scheduler_.Clear();
  objects_.clear();
  components_.clear();
  // If this engine was the current one, its predecessor returns; if another had been made current,
  // that one stays.
  Engine* restore = (before == this) ? previousCurrent_ : before;
  g_current.store(restore);
}

Engine& Engine::Current() {
  Engine* e = g_current.load(std::memory_order_acquire);
  assert(e != nullptr && "no engine is running");
  return *e;
}

// For callers that may run when no engine exists; Current() asserts instead.
Engine* Engine::CurrentOrNull() { return g_current.load(std::memory_order_acquire); }

void Engine::MakeCurrent() { g_current.store(this); }

// --- Objects ---------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  // The object's slot in objects_, which lets RemoveNow free it without a search.
  go.objectIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  if (parent != nullptr) {
    // A child takes its parent's scene and visibility and is not listed in roots_, which holds
    // top-level objects. The flag can be set directly since a new object has no components whose
    // hooks would have to run.
    go.scene_ = parent->gameObject().scene_;
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    go.scene_ = building_ ? building_.get() : active_.get();
    go.scene_->roots_.push_back(&go);
    go.activeInHierarchy_ = true;
  }
  return go;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
  // With a batch open, Register only queues the components, so no Awake runs on a half-built
  // object.
  Batch batch(*this);
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(root);
  return root;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Vec3 position, float rotationZ, Transform* parent) {
  Batch batch(*this);
  GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(root);
  // Placed while the batch is still open, so Awake and OnEnable already see the final position and
  // rotation.
  root.transform().SetPosition(position);
  root.transform().SetRotationZ(rotationZ);
  return root;
}

void Engine::MarkRemoving(GameObject& go) {
  // An object marked earlier had its subtree marked with it, so the walk stops here.
  if (go.removing_) return;
  go.removing_ = true;
  for (auto& c : go.components_) c->removing_ = true;
  for (Transform* child : go.transform_.children_) MarkRemoving(child->gameObject());
}

void Engine::Destroy(GameObject& go, float delaySeconds) {
  if (delaySeconds > 0.0F) {
    // The delay runs on the game clock, and until it ends the object is not marked and works as
    // usual. The handle is kept instead of a reference because the object may be gone by then.
    Handle h = go.handle();
    scheduler_.InvokeDetached(
        [this, h] {
          if (Object* o = Object::Lookup(h)) Destroy(*static_cast<GameObject*>(o));
        },
        time_.time + delaySeconds);
    return;
  }
  if (go.removing_) return;
  MarkRemoving(go);
  // Only the top object is queued. Its children are marked, so a later Destroy on one of them
  // returns early, and they are freed together with it.
  removalQueue_.push_back(go.handle());
}

void Engine::Destroy(Component& c) {
  if (c.removing_) return;
  c.removing_ = true;
  removalQueue_.push_back(c.handle());
}

void Engine::DestroyImmediate(GameObject& go) {
  // Frees the object before returning, so the caller must not use it afterwards. ProcessRemovals
  // then also drains whatever else was queued this frame.
  MarkRemoving(go);
  RemoveNow(go);
  ProcessRemovals();
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // A path is split at its first slash: "UI/Panel/Button" needs an active root named "UI", under
    // which Transform::Find looks for "Panel/Button". Only the active and the persistent scene are
    // searched.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const Scene* s : {active_.get(), persistent_.get()}) {
      for (GameObject* root : s->roots_) {
        if (root->name != first || !root->activeInHierarchy_) continue;
        if (Transform* t = root->transform_.Find(nameOrPath.substr(slash + 1))) {
          if (t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
      }
    }
    return nullptr;
  }
  // A plain name matches at any depth. objects_ stays in creation order, so the oldest active
  // match wins.
  for (const auto& go : objects_) {
    if (go && !go->removing_ && go->activeInHierarchy_ && go->name == nameOrPath) return go.get();
  }
  return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view nameOrPath) const {
  for (const auto& go : objects_) {
    if (!go || go->removing_) continue;
    // Tries the bare name and the full path on each object in turn, so the first object matching
    // either way is returned.
    if (go->name == nameOrPath || go->Path() == nameOrPath) return go.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_) {
    if (go && !go->removing_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go.get());
  }
  return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(liveObjects_);
  for (const auto& go : objects_) {
    // Skips slots already freed but not yet compacted. Objects marked for removal are still
    // included, unlike in the searches above.
    if (go) out.push_back(go.get());
  }
  return out;
}

// --- Lifecycle -------------------------------------------------------------

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
  // Only the outermost batch releases the hooks: closing an inner one takes the depth from 2 to 1
  // and returns.
  if (--batchDepth_ > 0) return;
  std::vector<Handle> pending;
  // Swapped out first, since the hooks below may open a batch of their own and fill
  // batchComponents_ again.
  pending.swap(batchComponents_);
  for (Handle h : pending) {
    Object* o = Object::Lookup(h);
    if (o == nullptr) continue;
    auto& c = *static_cast<Component*>(o);
    // A component whose object is hidden by now is passed over; OnActivated wakes it when the
    // object is first shown.
    if (!c.removing_ && c.gameObject_->activeInHierarchy_) RunAwakeAndEnable(c);
  }
}

void Engine::Register(Component& c) {
  // The component's slot in components_, which removal sets to null directly.
  c.engineIndex_ = components_.size();
  components_.push_back(&c);
  if (batchDepth_ > 0) {
    batchComponents_.push_back(c.handle());
  } else if (c.gameObject_->activeInHierarchy_) {
    RunAwakeAndEnable(c);
  }
}

void Engine::Call(Component& c, void (Component::*hook)(), const char* name) {
  // A failed hook is not retried: awoken_, shown_ and started_ are set before the call, so the
  // component counts as having run it.
  try {
    (c.*hook)();
  } catch (const std::exception& e) {
    Debug::LogError(Str("Exception in ", c.TypeName(), ".", name, " on '", c.gameObject().name, "': ", e.what()));
  }
}

void Engine::RunAwakeAndEnable(Component& c) {
  if (!c.awoken_) {
    // Set before the hook, so that an Awake which hides and shows its own object does not run a
    // second time.
    c.awoken_ = true;
    c.gameObject_->everActive_ = true;
    Call(c, &Component::Awake, "Awake");
  }
  // Everything is checked again because Awake may have disabled or destroyed the component, hidden
  // its object, or enabled it already through SetEnabled.
  if (c.enabled_ && !c.shown_ && !c.removing_ && c.gameObject_->activeInHierarchy_) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  c.shown_ = true;
  // Start runs once in a component's life, and startQueued_ prevents a second entry when it is
  // hidden and shown again before the queue is run.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.handle());
  }
  Call(c, &Component::OnEnable, "OnEnable");
}

void Engine::DisableComponent(Component& c) {
  // Deactivation, disabling and removal all come through here; the flag gives each OnEnable at
  // most one OnDisable.
  if (!c.shown_) return;
  c.shown_ = false;
  Call(c, &Component::OnDisable, "OnDisable");
}

void Engine::SetHierarchyActive(GameObject& root, bool parentActive) {
  // Flags first for the whole subtree, then the hooks, parents before children, so
  // every hook sees the final activeInHierarchy of everything it may look at.
  std::vector<GameObject*> changed;
  auto collect = [&](auto& self, GameObject& go, bool pActive) -> void {
    bool now = pActive && go.activeSelf_;
    // If this object's state does not change, nothing below it can change either. Hiding a parent,
    // for example, stops at a child that was already switched off itself.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    changed.push_back(&go);
    for (Transform* child : go.transform_.children_) self(self, child->gameObject(), now);
  };
  collect(collect, root, parentActive);
  for (GameObject* go : changed) {
    // Read afresh, since a hook of an object earlier in the list may have flipped this one again.
    if (go->activeInHierarchy_) {
      OnActivated(*go);
    } else {
      OnDeactivated(*go);
    }
  }
}

void Engine::OnActivated(GameObject& go) {
  // Counts by index and rereads the size because a hook may add components to the object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;  // a hook hid the object again
    Component& c = *go.components_[i];
    if (c.removing_) continue;
    // Inside a batch a component that has not woken yet waits for EndBatch, while one already
    // awake is enabled right away.
    if (batchDepth_ > 0 && !c.awoken_) {
      batchComponents_.push_back(c.handle());
      continue;
    }
    RunAwakeAndEnable(c);
  }
}

void Engine::OnDeactivated(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    DisableComponent(c);
    // Sequences end when the object is hidden, even those of a component that was disabled.
    // Delayed calls are left running; only removal cancels them.
    scheduler_.StopAll(c);
  }
}

// --- Frame -----------------------------------------------------------------

void Engine::Phase(std::string_view name) {
  // Keeps a view and not a copy, so the name must outlive the trace; Tick passes literals.
  if (tracePhases_) phases_.push_back(name);
}

void Engine::Tick(float dt, float realDt) {
  // THE FRAME ORDER. Every phase below runs once per frame, in this order:
  //   input        pointer events queued since the last frame are latched
  //   begin        Start of components shown since then (before their first Update)
  //   fixed steps  0, 1 or more: FixedUpdate of every component, then physics + contacts
  //   pointer      UI events and collider press / drag / release
  //   update       Update of every component
  //   sequences    due delayed calls and timed removals, then due timed sequences
  //   tweens       every running tween advances
  //   late update  LateUpdate of every component (the main-thread dispatcher drains here)
  //   render       the frame is drawn (debug GUI last)
  //   end of frame sequences waiting for the end of the frame
  //   removals     objects and components destroyed during the frame are removed
  //   scene loads  a requested scene replaces the active one
  // and then frameFinished is emitted.
  if (tracePhases_) phases_.clear();
  // With several engines alive, the facades used by this frame's hooks must reach the one being
  // ticked.
  MakeCurrent();
  ++time_.frameCount;
  // The cap comes before the time scale: with a maximum of 0.25 and a scale of 2, a dt of 1.0
  // gives a deltaTime of 0.5. The unscaled time is not capped, so the two clocks may drift apart
  // after a long stall.
  float frameDt = std::min(std::max(dt, 0.0F), time_.maximumDeltaTime);
  float scaled = frameDt * std::max(time_.timeScale, 0.0F);
  time_.deltaTime = scaled;
  time_.unscaledDeltaTime = std::max(realDt, 0.0F);
  time_.time += scaled;
  time_.unscaledTime += time_.unscaledDeltaTime;
  // Sequences started by this frame's hooks must see this frame's clock.
  scheduler_.gameTime = time_.time;
  scheduler_.realTime = time_.unscaledTime;
  scheduler_.frame = time_.frameCount;

  Phase("input");
  input_.Latch();

  Phase("begin");
  RunStarts();

  Phase("fixed steps");
  RunFixedSteps();

  Phase("pointer");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPointerEvents(*this);

  Phase("update");
  RunUpdates(&Component::Update, Component::kUpdateHook, "Update");

  Phase("sequences");
  scheduler_.RunFrame(time_.time, time_.unscaledTime, time_.frameCount);

  Phase("tweens");
  tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);

  Phase("late update");
  RunUpdates(&Component::LateUpdate, Component::kLateUpdateHook, "LateUpdate");

  Phase("render");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender(*this);

  Phase("end of frame");
  scheduler_.RunEndOfFrame(time_.frameCount);

  Phase("removals");
  // Comes after every phase that runs game hooks, so an object destroyed in Update can still be
  // referred to until here.
  ProcessRemovals();

  Phase("scene loads");
  // A LoadScene made in a hook was only queued; the old scene is freed here, once that hook has
  // returned.
  ProcessSceneLoad();
  frameFinished.Emit();
}

void Engine::RunStarts() {
  if (startQueue_.empty()) return;
  // The swap leaves startQueue_ empty, so a component shown by one of these Start hooks waits for
  // the next frame. Both vectors keep their capacity.
  startScratch_.swap(startQueue_);
  for (Handle h : startScratch_) {
    Object* o = Object::Lookup(h);
    if (o == nullptr) continue;
    auto& c = *static_cast<Component*>(o);
    c.startQueued_ = false;
    if (c.started_ || c.removing_ || !c.shown_) continue;  // shown again later re-queues it
    c.started_ = true;
    Call(c, &Component::Start, "Start");
  }
  startScratch_.clear();
}

void Engine::RunFixedSteps() {
  // The rest of a step carries over: with steps of 0.02, a frame of 0.05 runs two and leaves 0.01
  // for the next frame.
  time_.fixedAccumulator += time_.deltaTime;
  float saved = time_.deltaTime;
  // The tolerance absorbs rounding: with 0.01999995 gathered, a step of 0.02 still runs now
  // instead of a frame late. The second condition keeps a step length of 0 from looping forever.
  while (time_.fixedAccumulator + kStepEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0F) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // During the step Time::deltaTime() returns the step length, so code shared by Update and
    // FixedUpdate gets the right value; it is put back below.
    time_.deltaTime = time_.fixedDeltaTime;
    RunUpdates(&Component::FixedUpdate, Component::kFixedUpdateHook, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = saved;
  }
  // A step let through by the tolerance can leave a tiny negative rest, here -0.00000005, which is
  // dropped.
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;
}

void Engine::RunUpdates(void (Component::*hook)(), std::uint8_t hookBit, const char* name) {
  // Index loop: hooks may add components (they wait for their Start) but never
  // shrink the list, which is compacted only in the removals phase.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // A null slot is a component already removed but not yet compacted away. The test of started_
    // makes sure that Start comes before the first update of any kind.
    if (c == nullptr || (c->hooks_ & hookBit) == 0 || !c->started_ || !c->shown_ || c->removing_) continue;
    Call(*c, hook, name);
  }
}

void Engine::DispatchGui() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Does not ask for started_, so a component shown during this frame can get OnGUI before its
    // Start.
    if (c == nullptr || (c->hooks_ & Component::kOnGuiHook) == 0 || !c->shown_ || c->removing_) continue;
    Call(*c, &Component::OnGUI, "OnGUI");
  }
}

// --- Removal ---------------------------------------------------------------

void Engine::ProcessRemovals() {
  // Repeats because an OnDestroy may destroy further objects; those go in the same call, not a
  // frame later.
  while (!removalQueue_.empty()) {
    std::vector<Handle> queue;
    queue.swap(removalQueue_);
    for (Handle h : queue) {
      Object* o = Object::Lookup(h);
      // A queued target may be gone already, freed by DestroyImmediate or with its scene.
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        RemoveNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        RemoveComponentNow(*c);
      }
    }
  }
  // Done once the queue is empty. Closing the gaps shifts the entries, so the stored indexes are
  // rewritten: in [A, null, B] the index of B goes from 2 to 1.
  if (needsCompaction_) {
    needsCompaction_ = false;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineIndex_ = i;
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectIndex_ = i;
  }
}

void Engine::RemoveComponentNow(Component& c) {
  DisableComponent(c);
  // After OnDisable, so that a sequence or delayed call started in that hook is stopped as well.
  scheduler_.StopAll(c);
  scheduler_.CancelInvokes(c);
  if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
  // The slot must be cleared while c still exists, because its index is read from c.
  components_[c.engineIndex_] = nullptr;
  needsCompaction_ = true;
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Frees the component; c must not be touched past this point.
  if (it != list.end()) list.erase(it);
}

void Engine::RemoveNow(GameObject& root) {
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject& go) -> void {
    // Parents are listed before their children, and both the hook loops and the freeing loop below
    // rely on that order.
    tree.push_back(&go);
    for (Transform* child : go.transform_.children_) self(self, child->gameObject());
  };
  collect(collect, root);
  std::vector<Handle> handles;
  handles.reserve(tree.size());
  for (GameObject* go : tree) {
    go->removing_ = true;
    handles.push_back(go->handle());
  }

  // When hidden, then when removed; hooks may touch other objects but not free these.
  for (GameObject* go : tree) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      c.removing_ = true;
      DisableComponent(c);
      scheduler_.StopAll(c);
      scheduler_.CancelInvokes(c);
    }
  }
  for (GameObject* go : tree) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    }
  }

  // Unlink the subtree root, then free children first.
  if (Object::IsAlive(handles.front())) {
    root.transform_.Detach();
    if (root.scene_ != nullptr) std::erase(root.scene_->roots_, &root);
  }
  // Goes backwards through the parents-first list: for root, a, a1, b the order is b, a1, a, root.
  // Each handle is looked up again in case a hook freed the object.
  for (size_t i = handles.size(); i-- > 0;) {
    Object* o = Object::Lookup(handles[i]);
    if (o == nullptr) continue;
    auto* go = static_cast<GameObject*>(o);
    for (auto& c : go->components_) {
      // Cleared first, because resetting the object's slot frees its components too.
      components_[c->engineIndex_] = nullptr;
    }
    // The children were freed in earlier rounds, so this list holds dead pointers and is dropped
    // without being read.
    go->transform_.children_.clear();
    go->transform_.parent_ = nullptr;
    size_t index = go->objectIndex_;
    // Leaves a null slot and does not erase, so the indexes of the other objects hold until
    // ProcessRemovals compacts.
    objects_[index].reset();
    --liveObjects_;
  }
  needsCompaction_ = true;
}

// --- Systems, screen, app state -------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
  // Adding a system twice has no effect. The engine keeps a plain pointer and does not own it, so
  // a system must be removed before it is destroyed.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::SetScreenSize(int w, int h) {
  // At least 1 by 1, so code dividing by the size never meets a zero, even when a window reports 0
  // by 0.
  screenW_ = std::max(1, w);
  screenH_ = std::max(1, h);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // Saved on the way into the background because mobile systems may end a paused app without a
  // Quit.
  if (paused) prefs_->Save();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->shown_ || c->removing_) continue;
    // Has its own try block because Call takes only hooks without arguments.
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      Debug::LogError(Str("Exception in ", c->TypeName(), ".OnApplicationPause: ", e.what()));
    }
  }
}

void Engine::SetApplicationFocus(bool focused) {
  // Passes on every call, also a repeated value, unlike the pause above.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->shown_ || c->removing_) continue;
    try {
      c->OnApplicationFocus(focused);
    } catch (const std::exception& e) {
      Debug::LogError(Str("Exception in ", c->TypeName(), ".OnApplicationFocus: ", e.what()));
    }
  }
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks, so a Quit called from OnApplicationQuit returns at once.
  quitRequested_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->shown_ || c->removing_) continue;
    Call(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
  }
  // Saved after the hooks, so the settings they write are included.
  prefs_->Save();
}

// --- Scenes ----------------------------------------------------------------

int Engine::RegisterScene(std::string name, SceneBuilder build) {
  // Build indexes follow the order of registration, starting at 0.
  int index = static_cast<int>(sceneDefs_.size());
  sceneDefs_.push_back({std::move(name), index, std::move(build)});
  return index;
}

const SceneDef* Engine::FindScene(std::string_view name) const {
  for (const auto& d : sceneDefs_) {
    // If a name was registered twice, the earlier scene is found.
    if (d.name == name) return &d;
  }
  return nullptr;
}

const SceneDef* Engine::FindScene(int buildIndex) const {
  for (const auto& d : sceneDefs_) {
    if (d.buildIndex == buildIndex) return &d;
  }
  return nullptr;
}

void Engine::QueueLoad(const SceneDef* def, std::shared_ptr<AsyncOperation> op, bool async) {
  // Only records the request. Several plain loads in one frame are all carried out in order, and
  // the last one stays active.
  pendingLoads_.push_back({def, std::move(op), async, time_.frameCount});
}

void Engine::LoadScene(std::string_view name) {
  const SceneDef* def = FindScene(name);
  if (def == nullptr) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
    return;
  }
  QueueLoad(def, nullptr, false);
}

void Engine::LoadScene(int buildIndex) {
  const SceneDef* def = FindScene(buildIndex);
  if (def == nullptr) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded because it is not registered"));
    return;
  }
  QueueLoad(def, nullptr, false);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  const SceneDef* def = FindScene(name);
  if (def == nullptr) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
    // An unknown scene gives null and not a failed operation, so callers must check before reading
    // the progress.
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  QueueLoad(def, op, true);
  return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  const SceneDef* def = FindScene(buildIndex);
  if (def == nullptr) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded because it is not registered"));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  QueueLoad(def, op, true);
  return op;
}

void Engine::LoadSceneNow(std::string_view name) {
  const SceneDef* def = FindScene(name);
  if (def == nullptr) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
    return;
  }
  // Replaces the scene before returning: objects of the old scene, and pointers to them, are no
  // longer valid afterwards.
  PerformLoad(*def);
}

void Engine::ProcessSceneLoad() {
  if (pendingLoads_.empty()) return;
  std::vector<PendingLoad> pending;
  // Taken out first, so an asynchronous load put back below, or a load requested while the new
  // scene is built, waits for the next frame.
  pending.swap(pendingLoads_);
  for (auto& p : pending) {
    if (p.async) {
      // An asynchronous load reports 0.9 for at least one frame, then activates when allowed.
      if (!p.reported || !p.op->allowSceneActivation) {
        p.reported = true;
        p.op->progress_ = 0.9F;
        pendingLoads_.push_back(p);
        continue;
      }
    }
    PerformLoad(*p.def);
    if (p.op) {
      // Set after PerformLoad, so handlers of sceneLoaded still see the operation as unfinished.
      p.op->progress_ = 1.0F;
      p.op->done_ = true;
    }
  }
}

void Engine::PerformLoad(const SceneDef& def) {
  // Held in a local until the end, because RemoveNow still edits the old scene's root list.
  std::unique_ptr<Scene> old = std::move(active_);
  SceneInfo oldInfo = old->info();
  active_ = std::make_unique<Scene>(def.name, def.buildIndex, nextSceneHandle_++);
  // Systems are told while the old scene's objects are all still alive.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(*this, *old);
  // Unload: every object of the old scene is hidden and removed now.
  std::vector<GameObject*> roots = old->roots_;
  // All roots are marked before any is freed, so a hook of the first one cannot find objects of
  // the others by plain name or queue them again.
  for (GameObject* r : roots) MarkRemoving(*r);
  for (GameObject* r : roots) {
    if (Object::IsAlive(r->handle())) RemoveNow(*r);
  }
  ProcessRemovals();
  // Objects that an OnDestroy made while unloading landed in the new scene already.
  {
    // Components wake when this closes, after the whole scene is built, so an Awake can find any
    // object in it.
    Batch batch(*this);
    if (def.build) def.build(*this);
  }
  // The new scene holds what it uses: the art only the old one used goes now, so the
  // two are never held at once.
  resources_.ReleaseUnused();
  // Both signals come after the new scene's Awake and OnEnable hooks but before its Start hooks,
  // which wait for the next frame.
  activeSceneChanged.Emit(oldInfo, active_->info());
  sceneLoaded.Emit(active_->info(), LoadSceneMode::Single);
}

SceneInfo Engine::activeScene() const { return active_->info(); }

void Engine::MarkPersistent(GameObject& go) {
  // Works on the top of the tree: marking a child keeps its root and all its siblings too.
  GameObject& root = go.transform_.root().gameObject();
  if (root.scene_ == persistent_.get()) return;
  if (root.scene_ != nullptr) std::erase(root.scene_->roots_, &root);
  persistent_->roots_.push_back(&root);
  auto mark = [&](auto& self, GameObject& g) -> void {
    // Each object stores its scene, so the whole tree is updated; children created later take it
    // from their parent.
    g.scene_ = persistent_.get();
    for (Transform* child : g.transform_.children_) self(self, child->gameObject());
  };
  mark(mark, root);
}

// --- Scene facade ------------------------------------------------------------

int SceneManager::Register(std::string name, SceneBuilder build) {
  // These functions use whichever engine is current at the time of the call, so one must be
  // running.
  return Engine::Current().RegisterScene(std::move(name), std::move(build));
}
void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().LoadSceneAsync(buildIndex);
}
SceneInfo SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
Signal<SceneInfo, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded; }
Signal<SceneInfo, SceneInfo>& SceneManager::activeSceneChanged() { return Engine::Current().activeSceneChanged; }

void DontDestroyOnLoad(GameObject& go) { go.engine().MarkPersistent(go); }

// --- Time facade -------------------------------------------------------------

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// A scale of 0 pauses the game clock: deltaTime is 0 and no new fixed step builds up, while Update
// still runs and unscaled time goes on. Negative values become 0.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0F, scale); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
// The lower limit bounds the work in a frame: 0.016 seconds then take about 160 steps at most.
void Time::SetFixedDeltaTime(float dt) { Engine::Current().time().fixedDeltaTime = std::max(0.0001F, dt); }
std::uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace eng
