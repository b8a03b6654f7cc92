#pragma once
// Position, z rotation (degrees) and scale of a scene object, local to its parent.
// The world values are cached and recomputed lazily after any change up the chain.
// Rotation is about z only: this is a 2D game. World scale is the product of the
// local scales (no skew from rotated non-uniform parents).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  // Hierarchy
  [[nodiscard]] Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (Unity's default); false keeps the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int i) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Child by name, or by a path of names "Panel/Button".
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const Transform& other) const;  // true for itself too
  [[nodiscard]] Transform& root();

  // Local pose
  [[nodiscard]] Vec3 localPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  [[nodiscard]] float localRotationZ() const { return localRot_; }
  void SetLocalRotationZ(float degrees);
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World pose
  // Read every frame for every drawn sprite: inline, and free while nothing changed.
  [[nodiscard]] Vec3 position() const { return world().pos; }
  void SetPosition(Vec3 world);
  [[nodiscard]] float rotationZ() const { return world().rot; }
  void SetRotationZ(float worldDegrees);
  [[nodiscard]] Vec3 lossyScale() const { return world().scale; }

  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
  [[nodiscard]] Vec3 up() const;     // local +y in world space
  [[nodiscard]] Vec3 right() const;  // local +x in world space

  // Bumped whenever this transform's world pose may have changed; renderers cache by it.
  [[nodiscard]] std::uint32_t version() const;

 private:
  friend class Engine;
  friend class GameObject;
  struct World {
    Vec3 pos;
    float rot = 0.0F;
    float cosR = 1.0F;
    float sinR = 0.0F;
    Vec3 scale{1, 1, 1};
  };
  void MarkDirty();
  [[nodiscard]] const World& world() const { return dirty_ ? Recompute() : world_; }
  const World& Recompute() const;
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_;
  float localRot_ = 0.0F;
  Vec3 localScale_{1, 1, 1};
  mutable World world_;
  mutable bool dirty_ = true;
  mutable std::uint32_t version_ = 1;
};

}  // namespace eng
