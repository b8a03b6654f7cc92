/*
 * Canvas helpers for the sprite painters: a centred canvas, an outlined group composed on a
 * scratch layer, and an image fitted into a box.
 */
#include "assets/Style.h"

#include <algorithm>
#include <cmath>

namespace art {

Canvas Centred(int w, int h) {
  Canvas c(w, h);
  c.Translate(static_cast<float>(w) * 0.5F, static_cast<float>(h) * 0.5F);
  return c;
}

void Outlined(Canvas& c, float outline, Color outlineColour, const std::function<void(Canvas&)>& draw, float shadowDy,
              float shadowBlur, float shadowAlpha) {
  Canvas layer(c.W(), c.H());
  // The scratch layer takes on the caller's transform, so draw uses the same coordinates as c.
  layer.Transform(c.Ctm());
  draw(layer);
  if (shadowAlpha > 0) c.DrawShadow(layer, 0, shadowDy, shadowBlur, WithAlpha(Hex(0x6B3A4F), shadowAlpha));
  if (outline > 0) c.DrawSilhouette(layer, outline, outlineColour);
  c.DrawLayer(layer);
}

void FitImage(Canvas& c, const Canvas& tool, float box, float tilt) {
  int x0, y0, x1, y1;
  tool.OpaqueBounds(x0, y0, x1, y1);
  const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
  const float ct = std::abs(std::cos(tilt)), st = std::abs(std::sin(tilt));
  // The longer side of the turned bounds sets the scale: 100 x 50 untilted in a box of 60 gives
  // 0.6.
  const float s = box / std::max(w * ct + h * st, w * st + h * ct);
  const Affine m = c.Ctm() * Affine::Rotate(tilt) * Affine::Scale(s, s) *
                   Affine::Translate(-(static_cast<float>(x0) + w / 2), -(static_cast<float>(y0) + h / 2));
  c.DrawImage(tool, m);
}

}  // namespace art
