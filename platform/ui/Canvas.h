#pragma once
// A UI canvas: the root of a tree of UI elements, drawn after the world.
//
// Render modes:
//   ScreenSpaceOverlay  over everything, in screen pixels (its world is the screen,
//                       y up, origin bottom left);
//   ScreenSpaceCamera   lies in front of worldCamera, filling its view; without a
//                       camera it draws as an overlay;
//   WorldSpace          placed by its own Transform and RectTransform in the world,
//                       seen through worldCamera (or the main camera).
// The screen-space modes scale the reference resolution (1920 x 1080, landscape) to
// the screen: the scale factor blends the width and height ratios by
// matchWidthOrHeight (0 = width, 1 = height) in log space; the canvas rectangle is the
// screen size divided by that factor, so the layout stays in reference pixels.
// Canvases draw in this order: camera and world canvases, then overlays, each group
// by sortingOrder, then creation order. Nested canvases draw with their root.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewMapping.h"

namespace eng {
class Engine;
}

namespace eng::ui {

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
}  // namespace eng::ui
template <>
struct eng::EnumNames<eng::ui::RenderMode> {
  static constexpr std::array<std::string_view, 3> kNames{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
};
namespace eng::ui {

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0F;
  int sortingOrder = 0;
  Vec2 referenceResolution{1920.0F, 1080.0F};
  float matchWidthOrHeight = 0.5F;
  bool scaleWithScreenSize = true;        // false: one canvas unit is one screen pixel
  float referencePixelsPerUnit = 100.0F;  // sprites' native size in canvas units

  // Screen pixels per canvas unit (screen-space modes; 1 for world space).
  [[nodiscard]] float scaleFactor() const;
  [[nodiscard]] bool isRootCanvas() const;
  [[nodiscard]] Canvas* rootCanvas();
  // The camera the canvas is seen through; null for an overlay.
  [[nodiscard]] Camera* viewCamera() const;
  // How the canvas's world maps onto the screen.
  [[nodiscard]] ViewMapping mapping() const;
  // Whether it draws as an overlay (also a camera canvas without a camera).
  [[nodiscard]] bool drawsAsOverlay() const;

  // Places the canvas (screen-space modes) and lays out its whole tree now.
  void UpdateLayout();

  // The enabled root canvases of an engine in drawing order.
  static std::vector<Canvas*> RootsOf(const Engine& engine);

  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }
  void Inspect(Inspector& out) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t creation_ = 0;
};

}  // namespace eng::ui
