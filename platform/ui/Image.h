#pragma once
// A UI image: a sprite (or, without one, a plain rectangle) stretched over its
// RectTransform, tinted by its colour. A Filled image shows only fillAmount of itself:
// horizontally (origin 0 = left, 1 = right), vertically (0 = bottom, 1 = top), or as a
// radial sweep about the centre (origin 0 = bottom, 1 = right, 2 = top, 3 = left;
// clockwise unless fillClockwise is false).

#include <cstdint>

#include "platform/engine/EnumNames.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace eng {
class Inspector;
}

namespace eng::ui {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
}  // namespace eng::ui
template <>
struct eng::EnumNames<eng::ui::ImageType> {
  static constexpr std::array<std::string_view, 2> kNames{"Simple", "Filled"};
};
template <>
struct eng::EnumNames<eng::ui::FillMethod> {
  static constexpr std::array<std::string_view, 3> kNames{"Horizontal", "Vertical", "Radial360"};
};
namespace eng::ui {

class Image final : public Graphic {
 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0F;  // 0..1 (clamped when drawn)
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

  // Sizes the rectangle to the sprite's pixels at the canvas's reference pixels per
  // unit (the anchors collapse to anchorMin, as native size needs a fixed size).
  void SetNativeSize();

  void DrawGraphic(const GraphicDrawContext& ctx) override;
  void Inspect(Inspector& out) override;
};

}  // namespace eng::ui
