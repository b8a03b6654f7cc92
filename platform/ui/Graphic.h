#pragma once
// Base of the drawn UI elements (Image, Text): a colour, whether the element takes
// pointer hits, and the draw call the canvas makes in hierarchy order (parents before
// children, siblings in order). A graphic needs a RectTransform (added when missing)
// and a Canvas above it; hits ignore colour alpha, as UI hit-testing usually does.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ViewMapping.h"

namespace eng::ui {

class Canvas;
class RectTransform;

struct GraphicDrawContext {
  RenderDevice* device = nullptr;
  ViewMapping mapping;
  Canvas* canvas = nullptr;
  float pixelsPerCanvasUnit = 1.0F;  // screen pixels per canvas unit at this canvas
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  [[nodiscard]] RectTransform& rectTransform() const;
  [[nodiscard]] Canvas* canvas() const;
  // Multiplies the colour when drawn: a Button's pressed or disabled look.
  void SetTint(Color tint) { tint_ = tint; }
  [[nodiscard]] Color tint() const { return tint_; }
  [[nodiscard]] Color drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

  virtual void DrawGraphic(const GraphicDrawContext& ctx) = 0;

  void Awake() override;

 protected:
  // The element's quad for a texture region, before fill and flips.
  [[nodiscard]] DrawQuad BaseQuad(const GraphicDrawContext& ctx, Rect localRect) const;

 private:
  Color tint_ = Color::White();
};

}  // namespace eng::ui
