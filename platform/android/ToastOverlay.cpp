/*
 * Builds a small canvas with a box and a text once, then each LateUpdate asks the toast board what
 * is visible at the engine's unscaled time and shows, resizes or hides the box to match. The
 * overlay keeps no timing of its own, so clearing the board hides the toast at the next update.
 * Box and text are held as references that are checked before use.
 */
#include "platform/android/ToastOverlay.h"

#include <algorithm>

#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace android {

ToastOverlay& ToastOverlay::Create(eng::Engine& engine) {
  eng::Engine::Batch batch(engine);
  eng::GameObject& go = engine.CreateObject("Toast Overlay");
  go.hiddenInHierarchy = true;
  engine.MarkPersistent(go);
  go.AddComponent<eng::ui::Canvas>().sortingOrder = kSortingOrder;
  auto& overlay = go.AddComponent<ToastOverlay>();
  eng::GameObject& box = engine.CreateObject("Toast", &go.transform());
  auto& rect = box.AddComponent<eng::ui::RectTransform>();
  // Anchor and pivot both sit at the bottom centre, so the box's lower edge stays 150 units above
  // the canvas bottom and a width change grows it evenly to both sides.
  rect.anchorMin = rect.anchorMax = {0.5F, 0.0F};
  rect.pivot = {0.5F, 0.0F};
  rect.anchoredPosition = {0, 150};
  rect.sizeDelta = {900, 96};
  auto& bg = box.AddComponent<eng::ui::Image>();
  bg.color = eng::Color(0.13F, 0.13F, 0.13F, 0.88F);
  bg.raycastTarget = false;  // a toast never takes touches
  eng::GameObject& label = engine.CreateObject("Text", &box.transform());
  label.AddComponent<eng::ui::RectTransform>().Stretch();
  auto& text = label.AddComponent<eng::ui::Text>();
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
  text.fontSize = 40;
  text.color = eng::Color::White();
  text.raycastTarget = false;
  // Starts hidden; only the box is switched, so the overlay component on the parent keeps getting
  // LateUpdate.
  box.SetActive(false);
  overlay.box_ = box;
  overlay.text_ = text;
  return overlay;
}

void ToastOverlay::LateUpdate() {
  auto toast = ToastBoard::Get().Visible(gameObject().engine().time().unscaledTime);
  eng::GameObject* box = box_.get();
  if (box == nullptr) return;
  if (!toast) {
    box->SetActive(false);
    return;
  }
  if (auto* t = text_.get()) t->text = toast->text;
  if (auto* rect = box->GetComponent<eng::ui::RectTransform>()) {
    // Width is estimated at 24 units per byte of text plus 80 for margins: 10 bytes give 320. Up
    // to 9 bytes stay at the minimum of 300, and from 64 bytes on the maximum of 1600 applies.
    rect->sizeDelta.x = std::clamp(static_cast<float>(toast->text.size()) * 24.0F + 80.0F, 300.0F, 1600.0F);
  }
  box->SetActive(true);
}

bool ToastOverlay::showing() const {
  eng::GameObject* box = box_.get();
  return box != nullptr && box->activeSelf();
}

}  // namespace android
