/*
 * Draws a sprite or plain rectangle over the element's laid-out rectangle, whole or partly filled.
 * DrawGraphic first shrinks the rectangle to the sprite's aspect if asked, then applies the fill:
 * a radial fill is sent as a triangle fan and returns early, while the straight fills trim the
 * rectangle and the source region together and go on to the single quad at the end. SetNativeSize
 * instead changes the RectTransform and lays it out again.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {
namespace {
// Point where a ray from the rectangle's centre at `deg` leaves the rectangle.
Vec2 Boundary(Rect r, float deg) {
  // Takes the shorter of the distances to the vertical and horizontal sides. In a 200 by 100
  // rectangle at 45 degrees they are about 141 and 71, so the ray leaves through the top, 50 right
  // of and 50 above the centre. A ray parallel to a pair of sides gets a huge distance instead of
  // a division by zero.
  Vec2 c{r.x + r.w * 0.5F, r.y + r.h * 0.5F};
  float dx = std::cos(deg * kDeg2Rad);
  float dy = std::sin(deg * kDeg2Rad);
  float tx = std::fabs(dx) > 1e-6F ? (r.w * 0.5F) / std::fabs(dx) : 1e30F;
  float ty = std::fabs(dy) > 1e-6F ? (r.h * 0.5F) / std::fabs(dy) : 1e30F;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  Canvas* c = canvas();
  // Canvas units per sprite pixel: with 100 on the canvas and 50 on the sprite, a 64 pixel wide
  // sprite becomes 128 units wide.
  float units = (c != nullptr ? c->referencePixelsPerUnit : 100.0F) / sprite->pixelsPerUnit;
  RectTransform& rt = rectTransform();
  // Layout adds the anchors' span to sizeDelta, so the span must be zero for sizeDelta to be the
  // whole size.
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = {static_cast<float>(sprite->rect.w) * units, static_cast<float>(sprite->rect.h) * units};
  rt.UpdateLayout();
}

void Image::DrawGraphic(const GraphicDrawContext& ctx) {
  Color c = drawColor();
  if (c.a <= 0.0F || ctx.device == nullptr) return;
  Rect r = rectTransform().rect();
  if (r.w <= 0.0F || r.h <= 0.0F) return;
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  // The 1 by 1 region stands in for a missing sprite so that the empty-source check before the
  // quad lets the plain rectangle through.
  RectInt src = sprite ? sprite->rect : RectInt{0, 0, 1, 1};
  if (preserveAspect && sprite && src.w > 0 && src.h > 0) {
    float aspect = static_cast<float>(src.w) / static_cast<float>(src.h);
    // A 2:1 sprite in a 100 by 100 rectangle takes the else branch: the height becomes 50 and y
    // moves up by 25 to centre it.
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) * 0.5F;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) * 0.5F;
      r.h = h;
    }
  }
  float amount = type == ImageType::Filled ? Clamp01(fillAmount) : 1.0F;
  if (amount <= 0.0F) return;
  if (amount < 1.0F && fillMethod == FillMethod::Radial360) {
    // A fan from the centre over the swept part of the rectangle.
    static constexpr float kStart[4] = {-90.0F, 0.0F, 90.0F, 180.0F};  // bottom, right, top, left
    float start = kStart[Clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0F : 1.0F;  // y is up: clockwise turns towards lower angles
    float sweep = amount * 360.0F;
    Vec2 center{r.x + r.w * 0.5F, r.y + r.h * 0.5F};
    // Cuts are angles along the sweep, in degrees from its start. Each corner inside the sweep
    // needs one, or a triangle's straight outer edge would slice that corner off.
    std::vector<float> cuts{0.0F};
    float cornerDeg[4] = {std::atan2(r.h, r.w) * kRad2Deg, 180.0F - std::atan2(r.h, r.w) * kRad2Deg,
                          180.0F + std::atan2(r.h, r.w) * kRad2Deg, 360.0F - std::atan2(r.h, r.w) * kRad2Deg};
    for (float corner : cornerDeg) {
      // How far along the sweep each corner lies.
      float along = std::fmod(((corner - start) * dir) + 720.0F, 360.0F);
      // With a square, origin 0, clockwise and amount 0.25, the sweep is 90 from the bottom. The
      // lower left corner at 225 gives (225 + 90) * -1 + 720 = 405, so 45 along; the cuts are 0,
      // 45 and 90, making two triangles. Adding 720 keeps the fmod input positive, as its result
      // takes the sign of the input.
      if (along > 0.0F && along < sweep) cuts.push_back(along);
    }
    cuts.push_back(sweep);
    std::sort(cuts.begin(), cuts.end());
    const Transform& t = transform();
    auto vertex = [&](Vec2 p) {
      Vertex v;
      v.position = ctx.mapping.ToScreen(t.TransformPoint(Vec3(p, 0.0F)));
      float fu = (p.x - r.x) / r.w;
      float fv = 1.0F - (p.y - r.y) / r.h;  // textures run from the top
      float tw = tex != nullptr ? static_cast<float>(tex->width()) : 1.0F;
      float th = tex != nullptr ? static_cast<float>(tex->height()) : 1.0F;
      v.uv = {(static_cast<float>(src.x) + fu * static_cast<float>(src.w)) / tw,
              (static_cast<float>(src.y) + fv * static_cast<float>(src.h)) / th};
      v.color = c;
      return v;
    };
    std::vector<Vertex> verts;
    verts.reserve(cuts.size() * 3);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      // A corner can coincide with another cut; the empty slice between them is dropped.
      if (cuts[i + 1] - cuts[i] <= 0.0F) continue;
      verts.push_back(vertex(center));
      verts.push_back(vertex(Boundary(r, start + dir * cuts[i])));
      verts.push_back(vertex(Boundary(r, start + dir * cuts[i + 1])));
    }
    ctx.device->DrawTriangles(tex, verts.data(), static_cast<int>(verts.size()));
    return;
  }
  if (amount < 1.0F && fillMethod == FillMethod::Horizontal) {
    // The rectangle and the source columns shrink by the same share, so the picture is cropped,
    // not squeezed. At 0.25 from the right, a 200 wide rectangle keeps its last 50 units and a 64
    // wide source its last 16 columns, from src.x + 48. At least one column is kept, since a zero
    // width would draw nothing.
    float keep = r.w * amount;
    if (fillOrigin == 1) r.x += r.w - keep;
    r.w = keep;
    if (tex != nullptr) {
      int keepSrc = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * amount)));
      if (fillOrigin == 1) src.x += src.w - keepSrc;
      src.w = keepSrc;
    }
  } else if (amount < 1.0F && fillMethod == FillMethod::Vertical) {
    float keep = r.h * amount;
    if (fillOrigin == 1) r.y += r.h - keep;  // keep the top part
    r.h = keep;
    if (tex != nullptr) {
      int keepSrc = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.h) * amount)));
      // Texture rows run downwards while the rectangle's y runs up, so here the default origin
      // moves the source and origin 1 leaves it in place, the reverse of the rectangle's case.
      if (fillOrigin != 1) src.y += src.h - keepSrc;  // the bottom rows of the texture
      src.h = keepSrc;
    }
  }
  if (src.w <= 0 || src.h <= 0) return;
  DrawQuad q = BaseQuad(ctx, r);
  q.texture = tex;
  q.src = tex != nullptr ? src : RectInt{};
  q.color = c;
  ctx.device->Draw(q);
}

void Image::Inspect(Inspector& out) {
  out("sprite", sprite)("color", color)("fillAmount", fillAmount)("raycastTarget", raycastTarget)("type", type);
  out("fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillClockwise", fillClockwise);
  out("preserveAspect", preserveAspect);
}

}  // namespace eng::ui
