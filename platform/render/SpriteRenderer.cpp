#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayer.h"

namespace eng {

std::string SpriteRenderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void SpriteRenderer::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::Add(name); }

Rect SpriteRenderer::bounds() const {
  const Transform& t = transform();
  Vec3 p = t.position();
  if (!sprite) return {p.x, p.y, 0.0F, 0.0F};
  Vec2 size = sprite->size();
  Vec3 s = t.lossyScale();
  // Corners relative to the pivot, scaled, then rotated.
  float x0 = -sprite->pivot.x * size.x * s.x;
  // With pivot.x 0.25, a sprite 4 units wide and scale 2, x0 is -2 and x1 is 6; flipX turns them
  // into 2 and -6.
  float x1 = (1.0F - sprite->pivot.x) * size.x * s.x;
  float y0 = -sprite->pivot.y * size.y * s.y;
  float y1 = (1.0F - sprite->pivot.y) * size.y * s.y;
  // A flip mirrors the sprite about its pivot, as drawn.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  float r = t.rotationZ() * kDeg2Rad;
  float c = std::cos(r);
  float sn = std::sin(r);
  float minX = 1e30F;
  float minY = 1e30F;
  float maxX = -1e30F;
  float maxY = -1e30F;
  // A flip or a negative scale can leave x0 above x1, so the box comes from the extremes of all
  // four rotated corners, not from their order.
  for (float x : {x0, x1}) {
    for (float y : {y0, y1}) {
      float wx = x * c - y * sn;
      float wy = x * sn + y * c;
      minX = std::min(minX, wx);
      maxX = std::max(maxX, wx);
      minY = std::min(minY, wy);
      maxY = std::max(maxY, wy);
    }
  }
  return {p.x + minX, p.y + minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::isVisible() const { return isActiveAndEnabled() && sprite != nullptr && !IsBeingRemoved(); }

void SpriteRenderer::Awake() { creation_ = NextCreationIndex(); }

void SpriteRenderer::OnEnable() {
  RenderRegistry& r = RenderRegistry::Get(gameObject().engine());
  registrySlot_ = r.sprites.size();
  r.sprites.push_back(this);
  r.drawListDirty = true;
}

void SpriteRenderer::OnDisable() {
  Engine& e = gameObject().engine();
  if (RenderRegistry* r = RenderRegistry::Find(e)) {
    // The list's order means nothing (the draw list is sorted on a total key): the last
    // entry takes this one's place, so that a scene of thousands of sprites is let go
    // in linear time rather than shifting the list once for each.
    std::vector<SpriteRenderer*>& list = r->sprites;
    if (registrySlot_ < list.size() && list[registrySlot_] == this) {
      list[registrySlot_] = list.back();
      list[registrySlot_]->registrySlot_ = registrySlot_;
      list.pop_back();
    } else {
      RenderRegistry::Remove(list, this);
    }
    r->drawListDirty = true;
    RenderRegistry::Compact(e);
  }
}

void SpriteRenderer::Inspect(Inspector& out) {
  out("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY);
  out.Property(
      "sortingLayer", [this] { return sortingLayerName(); }, [this](const std::string& n) { SetSortingLayerName(n); });
  out("sortingOrder", sortingOrder);
}

}  // namespace eng
