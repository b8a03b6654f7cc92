/*
 * Turns the state of both simulated ad networks into canvas objects in LateUpdate. Banners and the
 * full-screen ad are read from the SDKs, laid out in screen pixels by TestAdPresenter::Compose,
 * and copied onto a pool of boxes that grows on demand; surplus boxes are hidden and reused. The
 * close button is a separate box whose click goes back to the networks.
 */
#include "platform/sdk/TestAdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sdk {

TestAdOverlay& TestAdOverlay::Create(eng::Engine& engine) {
  eng::Engine::Batch batch(engine);
  eng::GameObject& go = engine.CreateObject("Test Ad Overlay");
  go.hiddenInHierarchy = true;
  engine.MarkPersistent(go);
  auto& canvas = go.AddComponent<eng::ui::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.scaleWithScreenSize = false;  // one canvas unit per screen pixel
  auto& overlay = go.AddComponent<TestAdOverlay>();
  overlay.close_ = overlay.MakeBox("Close");
  auto& button = overlay.close_.go->AddComponent<eng::ui::Button>();
  // The listener holds a Ref and checks it, so a click that arrives after the overlay is gone does
  // nothing.
  eng::Ref<TestAdOverlay> self(overlay);
  button.onClick.AddListener([self] {
    if (auto* o = self.get()) o->CloseClicked();
  });
  return overlay;
}

TestAdOverlay::Box TestAdOverlay::MakeBox(const char* name) {
  eng::Engine& engine = gameObject().engine();
  eng::GameObject& go = engine.CreateObject(name, &transform());
  auto& rect = go.AddComponent<eng::ui::RectTransform>();
  // With anchors and pivot at the lower left, anchoredPosition is the offset of the box's own
  // lower left corner, which Show relies on.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  auto& image = go.AddComponent<eng::ui::Image>();
  eng::GameObject& label = engine.CreateObject("Label", &go.transform());
  label.AddComponent<eng::ui::RectTransform>().Stretch();
  auto& text = label.AddComponent<eng::ui::Text>();
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  text.color = eng::Color::White();
  go.SetActive(false);
  return {go, image, text};
}

void TestAdOverlay::Show(Box& box, const OverlayBox& b, int screenH, int fontSize) {
  eng::GameObject* go = box.go.get();
  if (go == nullptr) return;
  auto* rect = go->GetComponent<eng::ui::RectTransform>();
  // OverlayBox measures y down from the top: on a 720-pixel screen a box with y 0 and height 100
  // gets its lower edge at 720 - 0 - 100 = 620.
  rect->anchoredPosition = {b.x, static_cast<float>(screenH) - b.y - b.h};  // y up in the canvas
  rect->sizeDelta = {b.w, b.h};
  box.image->color = b.fill;
  box.text->text = b.label;
  box.text->fontSize = fontSize;
  box.text->color = b.label == "X" ? eng::Color(0.1F, 0.1F, 0.1F, 1) : eng::Color::White();
  go->SetActive(true);
}

void TestAdOverlay::LateUpdate() {
  eng::Engine& engine = gameObject().engine();
  int w = engine.screenWidth();
  int h = engine.screenHeight();
  std::vector<BannerSlot> banners = Admob().Banners();
  for (auto& b : Max().Banners()) banners.push_back(b);
  std::optional<FullScreenInfo> shown = Admob().OnScreen();
  // AdMob wins if both have an ad up. CloseClicked asks in the same order, so it closes the ad
  // that is drawn.
  if (!shown) shown = Max().OnScreen();
  frame_ = TestAdPresenter::Compose(banners, shown, std::nullopt, w, h);
  while (boxes_.size() < frame_.boxes.size()) boxes_.push_back(MakeBox("Box"));
  int fontSize = std::max(14, h / 40);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (i < frame_.boxes.size()) {
      // No toast went into Compose, so a full-screen ad is the last box, and that one gets the
      // doubled font.
      Show(boxes_[i], frame_.boxes[i], h, i + 1 == frame_.boxes.size() && shown ? fontSize * 2 : fontSize);
    } else if (auto* go = boxes_[i].go.get()) {
      go->SetActive(false);
    }
  }
  if (frame_.closeButton) {
    Show(close_, *frame_.closeButton, h, fontSize * 2);
    // Pool boxes created after the close button are later siblings, so it is moved last again to
    // stay above the ad.
    close_.go->transform().SetAsLastSibling();
  } else if (auto* go = close_.go.get()) {
    go->SetActive(false);
  }
}

void TestAdOverlay::CloseClicked() {
  if (!Admob().CloseFullScreen()) Max().CloseFullScreen();
}

}  // namespace sdk
