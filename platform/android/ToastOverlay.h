#pragma once
// Draws the toast board's current toast over the game: a dark rounded-off box near the
// bottom of the screen with the message, as the phone shows it. One hidden object with
// its own overlay canvas above everything else.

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
  static ToastOverlay& Create(eng::Engine& engine);

  void LateUpdate() override;
  [[nodiscard]] bool showing() const;
  [[nodiscard]] const eng::Ref<eng::ui::Text>& text() const { return text_; }

 private:
  eng::Ref<eng::GameObject> box_;
  eng::Ref<eng::ui::Text> text_;
};

}  // namespace android
