#pragma once
// Draws the toast board's current toast over the game: a dark rounded box near the
// bottom of the screen with the message, as the phone shows it, kept clear above a
// standard banner at the bottom edge. One hidden object with its own overlay canvas
// above everything else.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
class Engine;
}

namespace android {

class ToastOverlay : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1100;
  // Canvas units (the canvas follows the screen height, 1080 units high). A standard
  // banner is 50 of a phone's 360 density-independent points of height: 150 units.
  static constexpr float kBannerTop = 150.0F;
  static constexpr float kBottom = kBannerTop + 40.0F;  // the toast's lower edge
  static constexpr float kHeight = 100.0F;
  static ToastOverlay& Create(eng::Engine& engine);

  void LateUpdate() override;
  [[nodiscard]] bool showing() const;
  [[nodiscard]] const eng::Ref<eng::ui::Text>& text() const { return text_; }

 private:
  eng::Ref<eng::GameObject> box_;
  eng::Ref<eng::ui::Text> text_;
  eng::Ref<eng::ui::Image> image_;
  int spriteWidth_ = 0;  // canvas units the box's rounded sprite was drawn for
};

}  // namespace android
