#pragma once
// Draws the simulated ads over the game, as the real SDKs draw theirs: banners and the
// MREC as labelled boxes at their positions, a shown full-screen ad as a labelled test
// ad over everything with a close button (a rewarded ad counts down to its reward).
// One hidden object with its own overlay canvas, above every game canvas.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/sdk/TestAdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
class Engine;
}

namespace sdk {

class TestAdOverlay : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1000;
  static TestAdOverlay& Create(eng::Engine& engine);

  void LateUpdate() override;
  // What was laid out last frame (tests).
  [[nodiscard]] const OverlayFrame& frame() const { return frame_; }
  // The close button's press.
  void CloseClicked();

 private:
  struct Box {
    eng::Ref<eng::GameObject> go;
    eng::Ref<eng::ui::Image> image;
    eng::Ref<eng::ui::Text> text;
  };
  Box MakeBox(const char* name);
  void Show(Box& box, const OverlayBox& b, int screenH, int fontSize);

  std::vector<Box> boxes_;
  Box close_;
  OverlayFrame frame_;
};

}  // namespace sdk
