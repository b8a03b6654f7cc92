#pragma once
// What a window draws for the simulated ads and toasts, laid out in screen pixels
// (origin top left): banners and the MREC as labelled boxes at their positions, the
// full-screen ad on screen as a labelled test ad over everything with a close button
// (a rewarded ad shows its countdown until the reward), and the current toast near the
// bottom. The window draws the boxes and hands clicks back through Click.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdk/AdSimulator.h"

namespace sdk {

struct OverlayBox {
  std::string label;
  float x = 0, y = 0, w = 0, h = 0;  // pixels
  eng::Color fill;
  [[nodiscard]] bool Contains(eng::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct OverlayFrame {
  std::vector<OverlayBox> boxes;          // in drawing order
  std::optional<OverlayBox> closeButton;  // only while a full-screen ad is on screen
};

class TestAdPresenter {
 public:
  // Banners of both networks (AdMob position codes for "AdMob", MAX codes for "MAX").
  static OverlayFrame Compose(const std::vector<BannerSlot>& banners, const std::optional<FullScreenInfo>& fullScreen,
                              const std::optional<std::string>& toast, int screenW, int screenH);
  // The rectangle of a banner slot on a screen of that size.
  static OverlayBox Place(const BannerSlot& slot, int screenW, int screenH);
  // A click at p: closes the full-screen ad of `network` when it hits the close button.
  static bool Click(AdSimulator& network, const OverlayFrame& frame, eng::Vec2 p);
};

}  // namespace sdk
