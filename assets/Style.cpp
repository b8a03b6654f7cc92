/*
 * Centres canvases and composes outlined groups by drawing into a scratch layer, then stacking
 * shadow, outline and layer back to front.
 */
#include "assets/Style.h"

namespace art {

Canvas Centred(int w, int h) {
  Canvas c(w, h);
  c.Translate(static_cast<float>(w) * 0.5F, static_cast<float>(h) * 0.5F);
  return c;
}

void Outlined(Canvas& c, float outline, Color outlineColour, const std::function<void(Canvas&)>& draw, float shadowDy,
              float shadowBlur, float shadowAlpha) {
  Canvas layer(c.W(), c.H());
  // Gives draw the same coordinates as the caller's canvas.
  layer.Transform(c.Ctm());
  draw(layer);
  if (shadowAlpha > 0) c.DrawShadow(layer, 0, shadowDy, shadowBlur, WithAlpha(Hex(0x6B3A4F), shadowAlpha));
  if (outline > 0) c.DrawSilhouette(layer, outline, outlineColour);
  c.DrawLayer(layer);
}

}  // namespace art
