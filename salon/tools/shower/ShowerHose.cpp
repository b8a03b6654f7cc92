#include "salon/tools/shower/ShowerHose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"

eng::Vec2 ShowerHose::Along(eng::Vec2 a, eng::Vec2 b, float length, float t) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float slack = std::max(0.0F, length - std::sqrt(dx * dx + dy * dy));
  // The slack hangs as a loop below the lower end, about half its length deep and a
  // little wider than the ends are apart.
  const float low = std::min(a.y, b.y) - slack * 0.5F * 4.0F / 3.0F;
  const float out = (a.x <= b.x ? 1.0F : -1.0F) * slack * 0.35F;
  const eng::Vec2 c1{a.x - out, low}, c2{b.x + out, low};
  const float u = 1 - t;
  const float k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
  return {k0 * a.x + k1 * c1.x + k2 * c2.x + k3 * b.x, k0 * a.y + k1 * c1.y + k2 * c2.y + k3 * b.y};
}

void ShowerHose::Start() {
  if (head) rest_ = head->transform().position();
  // A scene saved while it ran has the pieces already.
  for (eng::Transform* child : transform().children()) {
    auto* sr = child->gameObject().GetComponent<eng::SpriteRenderer>();
    if (sr != nullptr && child->gameObject().name.rfind("HosePiece", 0) == 0) pieces_.push_back(sr);
  }
  for (int i = static_cast<int>(pieces_.size()); i < pieces; ++i) {
    eng::GameObject& go = gameObject().engine().CreateObject("HosePiece" + std::to_string(i), &transform());
    auto& sr = go.AddComponent<eng::SpriteRenderer>();
    sr.sprite = piece;
    sr.SetSortingLayerName("Tools");
    sr.sortingOrder = sortingOrder;
    pieces_.push_back(&sr);
  }
}

void ShowerHose::LateUpdate() {
  if (!head || !piece || pieces_.empty()) return;
  const eng::Transform& h = head->transform();
  const float turn = h.rotationZ() * std::numbers::pi_v<float> / 180.0F;
  const eng::Vec3 at = h.position();
  const eng::Vec2 b{at.x + joint.x * std::cos(turn) - joint.y * std::sin(turn),
                    at.y + joint.x * std::sin(turn) + joint.y * std::cos(turn)};
  const eng::Vec2 a{rest_.x + outlet.x, rest_.y + outlet.y};
  // The holder is the shower's child so that it shows and hides with it, but stays on the
  // wall while the shower is carried.
  if (holder) holder->transform().SetPosition({a.x, a.y, rest_.z - 0.5F});
  const float spriteLength = piece->size().y * 0.94F;  // pieces overlap a little
  const float z = at.z + 0.1F;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const float n = static_cast<float>(pieces_.size());
    const eng::Vec2 p = Along(a, b, length, static_cast<float>(i) / n);
    const eng::Vec2 q = Along(a, b, length, static_cast<float>(i + 1) / n);
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float step = std::sqrt(dx * dx + dy * dy);
    eng::Transform& t = pieces_[i]->transform();
    t.SetPosition({p.x, p.y, z});
    // The piece hangs from its top along its local -y: turn that towards q.
    t.SetRotationZ(std::atan2(dx, -dy) * 180.0F / std::numbers::pi_v<float>);
    t.SetLocalScale({1.0F, spriteLength > 0 ? std::max(0.05F, step / spriteLength) : 1.0F, 1.0F});
  }
}

void ShowerHose::Inspect(eng::Inspector& out) {
  out("head", head)("holder", holder)("joint", joint)("outlet", outlet)("piece", piece)("pieces", pieces);
  out("length", length)("sortingOrder", sortingOrder);
}
