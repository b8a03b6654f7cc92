#pragma once
// Draws a sprite at its object's transform: position at the sprite's pivot, z rotation
// and scale (a negative scale mirrors). Draw order among everything in the world:
// sorting layer value, then sortingOrder, then creation order (earlier below).
// The object's layer decides which cameras see it (Camera::cullingMask).
// Fields may be changed at any time; the next frame draws the new values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace eng {

class Inspector;

class SpriteRenderer final : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::White();  // multiplies the sprite's pixels, alpha included
  bool flipX = false;            // mirror about the pivot
  bool flipY = false;
  int sortingLayerID = 0;  // SortingLayer id; 0 is "Default"
  int sortingOrder = 0;

  [[nodiscard]] std::string sortingLayerName() const;
  // Unknown names are added as new layers (in front of all others).
  void SetSortingLayerName(std::string_view name);

  // World-space axis-aligned box of the drawn sprite (x, y = bottom left); empty
  // (w = h = 0, at the object's position) without a sprite.
  [[nodiscard]] Rect bounds() const;
  // True while drawn: shown, enabled, with a sprite.
  [[nodiscard]] bool isVisible() const;

  // Creation order, the last tie-break of the draw order.
  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& out) override;

 private:
  std::uint64_t creation_ = 0;
  std::size_t registrySlot_ = 0;  // index in RenderRegistry::sprites while shown
};

}  // namespace eng
