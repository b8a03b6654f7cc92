/*
 * Holds one object's transform and components and answers typed searches over them. AddComponent
 * builds a component and passes ownership to Attach; the Get templates search the list by
 * dynamic_cast, so a base class of a component matches too. Searches through children and parents
 * follow the Transform links and repeat the per-object search at each step. Components being
 * removed can still sit in the list, but the typed searches pass over them. The pointers they
 * return are borrowed, not owned.
 */
#pragma once
// A scene object: name, tag, object layer (0..31), active flag, transform and components.
// Objects are made with Engine::CreateObject (or a Prefab) and removed with Engine::Destroy;
// the engine owns them. Hold them in Ref<GameObject>, never as raw pointers across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace eng {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name_);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // Hidden from the hierarchy (the inspector dump skips it); it still runs.
  bool hiddenInHierarchy = false;

  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; out-of-range values are refused with a log line

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  [[nodiscard]] bool IsBeingRemoved() const { return removing_; }

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Engine& engine() const { return *engine_; }
  [[nodiscard]] Scene* scene() const { return scene_; }
  // "Root/Child/Grandchild".
  [[nodiscard]] std::string Path() const;

  // T's constructor runs before the component is handed to this object, so it must not rely on its
  // owner.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Done while the static type T is still known; Attach sees just a Component.
    c->hooks_ = Component::HooksOf<T>();
    // Taken before the move, which empties c but leaves the component at the same address.
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsBeingRemoved()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsBeingRemoved()) out.push_back(t);
    }
    return out;
  }

  // Depth-first, this object first.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object cuts off its whole subtree, not just itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // Appends without clearing out, parents before their children, so one vector can gather several
  // subtrees.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    // Starts at this object itself and, unlike the child searches, ignores the active state.
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  // The raw list: components being removed can appear in it, so check IsBeingRemoved when walking
  // it.
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;

  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(Transform* oldParent);
  [[nodiscard]] int rootIndex() const;
  void SetRootIndex(int index);

  Engine* engine_;
  Scene* scene_ = nullptr;
  std::size_t objectIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false even though activeSelf_ starts true; until it is set, the child searches skip
  // this object by default.
  bool activeInHierarchy_ = false;
  bool removing_ = false;
  bool everActive_ = false;
};

// Defined here because the body needs GameObject as a complete type.
template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

}  // namespace eng
