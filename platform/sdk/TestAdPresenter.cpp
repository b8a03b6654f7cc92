/*
 * Lays out simulated ads as labelled rectangles and tests clicks against them. Compose adds
 * loaded, visible banners first, then the full-screen ad, then the toast, so that drawing in list
 * order puts later boxes on top. The close button travels beside the list, and Click looks at that
 * button alone. Nothing is kept between calls, so the caller hands the frame back to Click.
 */
#include "platform/sdk/TestAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdk {
namespace {

// Anchor of a position code: (0, 0.5, 1) across and down.
struct Anchor {
  float ax, ay;
};

// Code 1 has no case and reaches bottom centre through the default, as do unknown codes.
Anchor AdmobAnchor(int code) {
  switch (code) {
    case 0:
      return {0.5F, 0.0F};
    case 2:
      return {0.0F, 0.0F};
    case 3:
      return {1.0F, 0.0F};
    case 4:
      return {0.0F, 1.0F};
    case 5:
      return {1.0F, 1.0F};
    case 6:
      return {0.5F, 0.5F};
    default:
      return {0.5F, 1.0F};
  }
}

// The numbering differs from AdmobAnchor: 0 is top left here, top centre there. Code 7 and unknown
// codes fall to bottom centre.
Anchor MaxAnchor(int code) {
  switch (code) {
    case 0:
      return {0.0F, 0.0F};
    case 1:
      return {0.5F, 0.0F};
    case 2:
      return {1.0F, 0.0F};
    case 3:
      return {0.5F, 0.5F};
    case 4:
      return {0.0F, 0.5F};
    case 5:
      return {1.0F, 0.5F};
    case 6:
      return {0.0F, 1.0F};
    case 8:
      return {1.0F, 1.0F};
    default:
      return {0.5F, 1.0F};
  }
}

}  // namespace

OverlayBox TestAdPresenter::Place(const BannerSlot& slot, int screenW, int screenH) {
  // Ad sizes are in density-independent points; a 360-point-high screen is the reference.
  float dp = static_cast<float>(screenH) / 360.0F;
  float w = slot.width > 0 ? std::min(static_cast<float>(slot.width) * dp, static_cast<float>(screenW))
                           : static_cast<float>(screenW);
  float h = static_cast<float>(slot.height > 0 ? slot.height : 50) * dp;
  Anchor a = slot.network == "MAX" ? MaxAnchor(slot.position) : AdmobAnchor(slot.position);
  OverlayBox box;
  // The anchor shares out the space left over, which keeps the box on the screen edge it names. A
  // 320 by 50 slot at bottom centre on 1280 by 720 doubles to 640 by 100 and lands at x 320, y
  // 620.
  box.x = (static_cast<float>(screenW) - w) * a.ax;
  box.y = (static_cast<float>(screenH) - h) * a.ay;
  box.w = w;
  box.h = h;
  box.label = "Test Ad: " + slot.network + " " + slot.format;
  // Opaque, as real ads are: nothing of the game shows through.
  box.fill = slot.network == "MAX" ? eng::Color(0.20F, 0.45F, 0.85F, 1.0F) : eng::Color(0.95F, 0.75F, 0.20F, 1.0F);
  return box;
}

OverlayFrame TestAdPresenter::Compose(const std::vector<BannerSlot>& banners,
                                      const std::optional<FullScreenInfo>& fullScreen,
                                      const std::optional<std::string>& toast, int screenW, int screenH) {
  OverlayFrame frame;
  for (const auto& b : banners) {
    if (b.loaded && b.visible) frame.boxes.push_back(Place(b, screenW, screenH));
  }
  auto W = static_cast<float>(screenW);
  auto H = static_cast<float>(screenH);
  if (fullScreen) {
    OverlayBox ad;
    ad.w = W;
    ad.h = H;
    ad.fill = eng::Color(0.08F, 0.08F, 0.10F, 1.0F);
    ad.label = fullScreen->label;
    if (fullScreen->rewarded && !fullScreen->rewardGranted) {
      char buf[48];
      // Rounded up, so 0.2 seconds left still reads 1.
      std::snprintf(buf, sizeof buf, "  -  reward in %d s", static_cast<int>(std::ceil(fullScreen->rewardSecondsLeft)));
      ad.label += buf;
    } else if (fullScreen->rewarded) {
      ad.label += "  -  reward granted";
    }
    frame.boxes.push_back(ad);
    OverlayBox close;
    // At 720 high the side is 57.6, with a margin of a quarter side, 14.4. Below 400 high the
    // 32-pixel minimum keeps the button large enough to hit.
    float side = std::max(32.0F, H * 0.08F);
    close.x = W - side * 1.25F;
    close.y = side * 0.25F;
    close.w = side;
    close.h = side;
    close.label = "X";
    close.fill = eng::Color(0.85F, 0.85F, 0.85F, 1.0F);
    frame.closeButton = close;
  }
  if (toast) {
    OverlayBox t;
    // A width estimate of 14 pixels per byte plus 40: ten bytes give 180, unless 80% of the screen
    // is less.
    t.w = std::min(W * 0.8F, static_cast<float>(toast->size()) * 14.0F + 40.0F);
    t.h = H * 0.07F;
    t.x = (W - t.w) * 0.5F;
    // At 720 high the banner's top is at 620 and the toast ends 25.2 above it.
    t.y = H * (1.0F - 50.0F / 360.0F) - H * 0.035F - t.h;  // clear above a standard bottom banner
    t.label = *toast;
    t.fill = eng::Color(0.15F, 0.15F, 0.15F, 0.85F);
    frame.boxes.push_back(t);
  }
  return frame;
}

bool TestAdPresenter::Click(AdSimulator& network, const OverlayFrame& frame, eng::Vec2 p) {
  if (!frame.closeButton || !frame.closeButton->Contains(p)) return false;
  return network.CloseFullScreen();
}

}  // namespace sdk
