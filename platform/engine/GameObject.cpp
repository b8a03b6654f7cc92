/*
 * Keeps an object's place in the scene consistent as it gains components, changes parent or is
 * switched on and off. Parent and active-flag changes both end in the engine's SetHierarchyActive,
 * which receives whether the parent is active.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, while the object they point at still exists.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError(Str("Layer ", layer, " for '", name, "' is outside 0..31; kept ", layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  const Transform* p = transform_.parent();
  // A root has no ancestor to hold it back, so it counts as having an active parent.
  bool parentActive = p == nullptr || p->gameObject().activeInHierarchy_;
  engine_->SetHierarchyActive(*this, parentActive);
}

std::string GameObject::Path() const {
  std::vector<const std::string*> names{&name};
  for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent()) names.push_back(&t->gameObject().name);
  std::string path;
  // Names were gathered from leaf to root, so they are joined backwards: C, B, A becomes "A/B/C".
  for (size_t i = names.size(); i-- > 0;) {
    path += *names[i];
    if (i != 0) path += '/';
  }
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.gameObject_ = this;
  // A component added during removal is marked too, so GetComponent skips it.
  if (removing_) ref.removing_ = true;
  components_.push_back(std::move(c));
  engine_->Register(ref);
}

void GameObject::OnParentChanged(Transform* oldParent) {
  Transform* p = transform_.parent();
  // A scene's root list holds only parentless objects. This must run before scene_ is reassigned
  // below, or the old scene would keep the entry.
  if (oldParent == nullptr && p != nullptr && scene_ != nullptr) std::erase(scene_->roots_, this);
  if (p != nullptr) {
    Scene* newScene = p->gameObject().scene_;
    if (newScene != scene_) {
      // The whole subtree has to follow, since each object stores its own scene pointer.
      auto mark = [&](auto& self, GameObject& g) -> void {
        g.scene_ = newScene;
        for (Transform* child : g.transform_.children_) self(self, child->gameObject());
      };
      mark(mark, *this);
    }
  } else if (oldParent != nullptr && scene_ != nullptr) {
    scene_->roots_.push_back(this);
  }
  bool parentActive = p == nullptr || p->gameObject().activeInHierarchy_;
  engine_->SetHierarchyActive(*this, parentActive);
}

int GameObject::rootIndex() const {
  if (scene_ == nullptr) return 0;
  auto& roots = scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
  if (scene_ == nullptr) return;
  auto& roots = scene_->roots_;
  std::erase(roots, this);
  // The index counts the roots left after the erase: moving A to 2 in A, B, C gives B, C, A.
  index = Clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, this);
}

}  // namespace eng
