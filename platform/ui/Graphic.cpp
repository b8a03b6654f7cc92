/*
 * Gives drawn UI elements their RectTransform, their canvas and the screen quad their drawing
 * starts from.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

void Graphic::Awake() {
  if (gameObject().GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

// Adds the component when it is missing, so callers always get a valid reference, but even this
// const call can change the object.
RectTransform& Graphic::rectTransform() const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) rt = &gameObject().AddComponent<RectTransform>();
  return *rt;
}

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

DrawQuad Graphic::BaseQuad(const GraphicDrawContext& ctx, Rect localRect) const {
  const Transform& t = transform();
  return ctx.mapping.Quad(t.position(), t.rotationZ(), t.lossyScale().xy(), localRect, false, false);
}

}  // namespace eng::ui
