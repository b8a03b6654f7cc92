#pragma once
// Clips the UI elements below it to its own rectangle (on screen, as an axis-aligned
// box around its corners): they are drawn and take pointer hits only inside it.
// Scrolling lists put their items under a masked viewport.

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

namespace eng::ui {

class RectMask2D final : public Component {
 public:
  // The clip rectangle in screen pixels now.
  [[nodiscard]] RectInt screenRect() const;
};

}  // namespace eng::ui
