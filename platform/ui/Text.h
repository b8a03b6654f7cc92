#pragma once
// A UI text drawn with a TrueType font (DejaVu Sans unless `font` names another file),
// fontSize in canvas units, wrapped at the rectangle's width and placed by alignment.
// The glyphs are rasterised at the on-screen size and cached until the text, size,
// style, width or screen scale changes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/EnumNames.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {
class Inspector;
}

namespace eng::ui {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class FontStyle : std::uint8_t { Normal, Bold };
}  // namespace eng::ui
template <>
struct eng::EnumNames<eng::ui::TextAnchor> {
  static constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct eng::EnumNames<eng::ui::FontStyle> {
  static constexpr std::array<std::string_view, 2> kNames{"Normal", "Bold"};
};
namespace eng::ui {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;  // a .ttf path; empty: the default font
  bool wrap = true;

  // Width and height of the laid-out text in canvas units (unwrapped when wrap is off).
  [[nodiscard]] Vec2 preferredSize() const;

  void DrawGraphic(const GraphicDrawContext& ctx) override;
  void Inspect(Inspector& out) override;

 private:
  struct Cache {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapPixels = 0;
    FontStyle style = FontStyle::Normal;
    TextureRef texture;
  };
  Cache cache_;
};

// The font used when a Text names none: $SALON_FONT, else DejaVu Sans from the
// system's fonts-dejavu-core.
const std::string& DefaultFontPath();

}  // namespace eng::ui
