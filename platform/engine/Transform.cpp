/*
 * Keeps a tree of transforms in which each node stores position, Z rotation and scale relative to
 * its parent, and works out world values on demand. Setters change the local values and call
 * MarkDirty, which passes the change down the subtree; Recompute later builds a node's world
 * values from its parent's and caches them. World-space setters convert through the parent first,
 * so local values stay the source of truth. Sibling order is the order of the parent's child list,
 * while for a node without a parent it is handled by the game object.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace eng {

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return gameObject().rootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// The index counts positions after this node has been taken out. With three children, 1 << 30
// clamps to 2, which puts the node last.
void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) {
    gameObject().SetRootIndex(index);
    return;
  }
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  index = Clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Walks down one name per segment and takes the first matching child in sibling order. An empty
// path gives this node itself, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

void Transform::Detach() {
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vec3 wp;
  float wr = 0.0F;
  Vec3 ws;
  // World values must be read before Detach, while the old parent still defines them.
  if (worldPositionStays) {
    wp = position();
    wr = rotationZ();
    ws = lossyScale();
  }
  Transform* oldParent = parent_;
  Detach();
  parent_ = newParent;
  if (newParent != nullptr) newParent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_ != nullptr) {
      localPos_ = parent_->InverseTransformPoint(wp);
      localRot_ = wr - parent_->rotationZ();
      Vec3 ps = parent_->lossyScale();
      // Under a parent of scale 4, a world scale of 2 becomes a local 0.5. A zero parent axis
      // gives 0 rather than a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  // Comes last, so the game object sees the new parent and the new local values.
  gameObject().OnParentChanged(oldParent);
}

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkDirty();
}

void Transform::SetLocalRotationZ(float degrees) {
  localRot_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // Counts every change, even when no recompute happened in between.
  ++version_;
  if (dirty_) {
    // Children are dirty already when we are (invariant), but their versions must move.
    for (Transform* c : children_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

std::uint32_t Transform::version() const { return version_; }

const Transform::World& Transform::Recompute() const {
  World w;
  if (parent_ == nullptr) {
    w.pos = localPos_;
    w.rot = localRot_;
    w.scale = localScale_;
  } else {
    const World& pw = parent_->world();
    Vec3 s{localPos_.x * pw.scale.x, localPos_.y * pw.scale.y, localPos_.z * pw.scale.z};
    // Scale, then rotate, then translate. With a parent at (10, 0), turned 90 degrees and scaled
    // by 2, local (3, 0) becomes (6, 0), then (0, 6), and ends at (10, 6).
    w.pos = {pw.pos.x + s.x * pw.cosR - s.y * pw.sinR, pw.pos.y + s.x * pw.sinR + s.y * pw.cosR, pw.pos.z + s.z};
    w.rot = pw.rot + localRot_;
    w.scale = {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y, pw.scale.z * localScale_.z};
  }
  float r = w.rot * kDeg2Rad;
  if (r == 0.0F) {
    // Most objects never turn: skip the library calls. sin(+-0) is +-0 and cos(+-0)
    // is 1, exactly what they would return.
    w.cosR = 1.0F;
    w.sinR = r;
  } else {
    w.cosR = std::cos(r);
    w.sinR = std::sin(r);
  }
  world_ = w;
  dirty_ = false;
  return world_;
}

void Transform::SetPosition(Vec3 p) {
  localPos_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotationZ(float worldDegrees) {
  localRot_ = parent_ != nullptr ? worldDegrees - parent_->rotationZ() : worldDegrees;
  MarkDirty();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const World& w = world();
  Vec3 s{local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z};
  return {w.pos.x + s.x * w.cosR - s.y * w.sinR, w.pos.y + s.x * w.sinR + s.y * w.cosR, w.pos.z + s.z};
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with zero
// scale yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  const World& w = world();
  Vec3 d = p - w.pos;
  Vec3 r{d.x * w.cosR + d.y * w.sinR, -d.x * w.sinR + d.y * w.cosR, d.z};
  return {w.scale.x != 0 ? r.x / w.scale.x : 0, w.scale.y != 0 ? r.y / w.scale.y : 0,
          w.scale.z != 0 ? r.z / w.scale.z : 0};
}

// Unit length whatever the scale; a world rotation of 90 degrees gives (-1, 0, 0).
Vec3 Transform::up() const {
  const World& w = world();
  return {-w.sinR, w.cosR, 0};
}

Vec3 Transform::right() const {
  const World& w = world();
  return {w.cosR, w.sinR, 0};
}

}  // namespace eng
