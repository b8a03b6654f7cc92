/*
 * Draws a string as one textured quad, rasterised at the size it has on screen and then scaled
 * back to canvas units for placing. DrawGraphic keeps the last texture in cache_ with the inputs
 * it compares, and calls the rasteriser again only when one of them differs or there is no
 * texture.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

const std::string& DefaultFontPath() {
  // Read from the environment once, on the first call; later changes to the variable have no
  // effect. The static keeps the returned reference valid.
  static const std::string path = [] {
    const char* env = std::getenv("SALON_FONT");
    return std::string(env != nullptr && *env != '\0' ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }();
  return path;
}

Vec2 Text::preferredSize() const {
  // Measures at fontSize pixels, taking one pixel as one canvas unit, so the screen scale plays no
  // part.
  return font::Measure(font.empty() ? DefaultFontPath() : font, std::max(1, fontSize), fontStyle == FontStyle::Bold,
                       text);
}

void Text::DrawGraphic(const GraphicDrawContext& ctx) {
  Color c = drawColor();
  if (c.a <= 0.0F || ctx.device == nullptr || text.empty()) return;
  Rect r = rectTransform().rect();
  const Transform& t = transform();
  // Screen pixels per canvas unit here: rasterise at the size the glyphs are seen.
  float k = std::fabs(t.lossyScale().y) * ctx.mapping.pixelsPerUnit;
  int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * k));
  if (px <= 0 || k <= 0.0F) return;
  // 0 means no wrapping to the rasteriser, so a very narrow wrapped text is held at 1 pixel.
  int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(r.w * k))) : 0;
  const std::string& path = font.empty() ? DefaultFontPath() : font;
  // TextAnchor lists three columns for each row, so its order matters: LowerCenter is 7, giving
  // column 7 % 3 = 1 and row 7 / 3 = 2.
  int col = static_cast<int>(alignment) % 3;
  if (!cache_.texture || cache_.text != text || cache_.font != path || cache_.pixelSize != px ||
      cache_.wrapPixels != wrapPx || cache_.style != fontStyle) {
    cache_ = {text,
              path,
              px,
              wrapPx,
              fontStyle,
              font::Rasterize(path, px, fontStyle == FontStyle::Bold, text, wrapPx,
                              col == 0   ? font::Align::Left
                              : col == 1 ? font::Align::Center
                                         : font::Align::Right)};
  }
  if (!cache_.texture) return;
  // Back to canvas units: at k = 2 a 120 pixel wide texture covers 60 units.
  float w = static_cast<float>(cache_.texture->width()) / k;
  float h = static_cast<float>(cache_.texture->height()) / k;
  int row = static_cast<int>(alignment) / 3;
  float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) * 0.5F : r.x + r.w - w;
  // y runs up, so the top row is placed from the rectangle's upper edge. Text larger than the
  // rectangle isn't clipped here and spills past the side opposite its alignment, or both sides
  // when centred.
  float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5F : r.y;
  DrawQuad q = BaseQuad(ctx, {x, y, w, h});
  q.texture = cache_.texture.get();
  q.color = c;
  ctx.device->Draw(q);
}

void Text::Inspect(Inspector& out) {
  out("text", text)("fontSize", fontSize)("color", color)("alignment", alignment)("fontStyle", fontStyle);
  out("font", font)("wrap", wrap)("raycastTarget", raycastTarget);
}

}  // namespace eng::ui
