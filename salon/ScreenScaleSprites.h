#pragma once
// The software renderer copies a sprite pixel for pixel several times faster than it
// scales one, and the level's big still sprites (the wall, the table, the chair, the
// character's body and face, the back hair) would be scaled in every frame on any
// screen but 1920 x 1080. So they are drawn from copies made once at the screen's own
// scale (filtered down, sharper too), made again when the window changes size. A sprite
// put on one of these renderers later (a new face, a new hair colour) gets its copy in
// the same frame.

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class ScreenScaleSprites : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> renderers;

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

  // A copy of `sprite` drawn at `pixelsPerUnit` screen pixels a unit: whole pixels,
  // the same pivot; the sprite itself when it already is at that scale.
  static eng::SpriteRef Resampled(const eng::SpriteRef& sprite, float pixelsPerUnit);

 private:
  eng::SpriteRef CopyOf(const eng::SpriteRef& sprite);

  std::map<const eng::Sprite*, eng::SpriteRef> copies_;     // original -> copy at the current scale
  std::map<const eng::Sprite*, eng::SpriteRef> originals_;  // copy -> original, keeps both alive
  float pixelsPerUnit_ = 0.0F;                              // screen pixels a unit the copies were made for
  float pendingPixelsPerUnit_ = 0.0F;
  int stableFrames_ = 0;
  static constexpr int kSettleFrames = 15;  // frames a new window size must last
};
