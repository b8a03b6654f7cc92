/*
 * Mirrors the toast board on screen: Create builds a persistent, hidden object with its own canvas
 * and an inactive box, and LateUpdate then asks the board what is visible and shows, resizes or
 * hides that box. Which toast shows and for how long is decided by the board alone; the overlay
 * keeps just references to its parts and the width of its last sprite. Pill paints the background
 * pixel by pixel, so LateUpdate calls it only when the width changes.
 */
#include "platform/android/ToastOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace android {
namespace {

constexpr eng::Color32 kFill{34, 34, 38, 235};
constexpr eng::Color32 kRim{255, 255, 255, 90};
constexpr float kRimWidth = 3.0F;

// A pill of w x h pixels with a light rim, drawn at the box's own size so that its
// ends stay round whatever the message's length.
eng::SpriteRef Pill(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U);
  const float hx = static_cast<float>(w) / 2;
  const float hy = static_cast<float>(h) / 2;
  // The radius is half the height, so the ends are half circles as long as w is at least h;
  // LateUpdate's widths start at 300 against a height of 100.
  const float r = hy;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Signed distance to the rounded outline: negative inside.
      const float qx = std::fabs(static_cast<float>(x) + 0.5F - hx) - (hx - r);
      const float qy = std::fabs(static_cast<float>(y) + 0.5F - hy) - (hy - r);
      // For a 300 x 100 pill, pixel (0, 50) gives qx = 49.5, qy = 0.5 and d of about -0.5, just
      // inside the left end; the corner (0, 0) gives d of about 20, well outside.
      const float d = std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F)) + std::min(std::max(qx, qy), 0.0F) - r;
      // The half-pixel offset makes a ramp one pixel wide, from full cover at d = -0.5 to none at
      // d = 0.5, which smooths the edge.
      const float cover = std::clamp(0.5F - d, 0.0F, 1.0F);
      // The same ramp moved inwards by the rim's width: 0 is pure rim, 1 (from 3.5 pixels inside)
      // pure fill.
      const float inner = std::clamp(0.5F - (d + kRimWidth), 0.0F, 1.0F);
      auto mix = [&](std::uint8_t rim, std::uint8_t fill) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(rim) * (1 - inner) + static_cast<float>(fill) * inner));
      };
      std::uint8_t* p =
          &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4U];
      p[0] = mix(kRim.r, kFill.r);
      p[1] = mix(kRim.g, kFill.g);
      p[2] = mix(kRim.b, kFill.b);
      // Cover scales the alpha alone; the colour is not premultiplied.
      p[3] = static_cast<std::uint8_t>(std::lround(static_cast<float>(mix(kRim.a, kFill.a)) * cover));
    }
  }
  return eng::sprites::FromPixels("ToastPill", w, h, std::move(px));
}

}  // namespace

ToastOverlay& ToastOverlay::Create(eng::Engine& engine) {
  eng::Engine::Batch batch(engine);
  eng::GameObject& go = engine.CreateObject("Toast Overlay");
  go.hiddenInHierarchy = true;
  engine.MarkPersistent(go);
  auto& canvas = go.AddComponent<eng::ui::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.matchWidthOrHeight = 1.0F;  // units of screen height, as the banner's points
  auto& overlay = go.AddComponent<ToastOverlay>();
  eng::GameObject& box = engine.CreateObject("Toast", &go.transform());
  auto& rect = box.AddComponent<eng::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5F, 0.0F};
  rect.pivot = {0.5F, 0.0F};
  rect.anchoredPosition = {0, kBottom};
  rect.sizeDelta = {900, kHeight};
  auto& bg = box.AddComponent<eng::ui::Image>();
  bg.raycastTarget = false;  // a toast never takes touches
  eng::GameObject& label = engine.CreateObject("Text", &box.transform());
  label.AddComponent<eng::ui::RectTransform>().Stretch();
  auto& text = label.AddComponent<eng::ui::Text>();
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
  text.fontSize = 42;
  text.color = eng::Color::White();
  text.raycastTarget = false;
  box.SetActive(false);
  overlay.box_ = box;
  overlay.text_ = text;
  overlay.image_ = bg;
  return overlay;
}

void ToastOverlay::LateUpdate() {
  // The board's times are real seconds, so the unscaled clock is the one to compare with.
  auto toast = ToastBoard::Get().Visible(gameObject().engine().time().unscaledTime);
  eng::GameObject* box = box_.get();
  if (box == nullptr) return;
  if (!toast) {
    box->SetActive(false);
    return;
  }
  if (auto* t = text_.get()) t->text = toast->text;
  if (auto* rect = box->GetComponent<eng::ui::RectTransform>()) {
    // The width is estimated from bytes, not measured: 20 bytes give 20 * 24 + 100 = 580 units, 8
    // bytes (292) are raised to 300 and 55 bytes (1420) cut to 1400.
    const float width = std::clamp(static_cast<float>(toast->text.size()) * 24.0F + 100.0F, 300.0F, 1400.0F);
    rect->sizeDelta.x = width;
    const int w = static_cast<int>(std::lround(width));
    // spriteWidth_ starts at 0, which no clamped width equals, so the first toast always gets its
    // sprite.
    if (auto* img = image_.get(); img != nullptr && w != spriteWidth_) {
      img->sprite = Pill(w, static_cast<int>(kHeight));
      spriteWidth_ = w;
    }
  }
  box->SetActive(true);
}

// Tells what the last LateUpdate left on screen, not what the board would answer now.
bool ToastOverlay::showing() const {
  eng::GameObject* box = box_.get();
  return box != nullptr && box->activeSelf();
}

}  // namespace android
