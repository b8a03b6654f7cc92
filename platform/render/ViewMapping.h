#pragma once
// How a world-like space maps onto the screen: world units around a centre, scaled by
// pixels per unit, y up, onto screen pixels with y down. A camera gives one; a
// screen-space overlay canvas uses pixels (centre at the middle of the screen, 1:1).

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace eng {

class Camera;

struct ViewMapping {
  Vec2 center;  // world point at the middle of the screen
  float pixelsPerUnit = 1.0F;
  int width = 1;  // screen pixels
  int height = 1;

  static ViewMapping ForCamera(const Camera& camera);
  static ViewMapping Pixels(int width, int height);

  [[nodiscard]] Vec2 ToScreen(Vec3 world) const {
    return {(world.x - center.x) * pixelsPerUnit + static_cast<float>(width) * 0.5F,
            static_cast<float>(height) * 0.5F - (world.y - center.y) * pixelsPerUnit};
  }
  [[nodiscard]] Vec3 ToWorld(Vec2 screen, float z = 0.0F) const {
    return {(screen.x - static_cast<float>(width) * 0.5F) / pixelsPerUnit + center.x,
            (static_cast<float>(height) * 0.5F - screen.y) / pixelsPerUnit + center.y, z};
  }

  // A rectangle posed in this space: `rect` in local units relative to the pivot point
  // (x, y = bottom left, y up), placed at `pivot` with z rotation (degrees,
  // anticlockwise) and scale (negative mirrors).
  [[nodiscard]] DrawQuad Quad(Vec3 pivot, float rotationZ, Vec2 scale, Rect rect, bool flipX, bool flipY) const;
  // A sprite drawn at its pivot.
  [[nodiscard]] DrawQuad SpriteQuad(const Sprite& sprite, Vec3 pivot, float rotationZ, Vec2 scale, bool flipX,
                                    bool flipY, Color color) const;
  // (Both inline below: every drawn sprite and particle goes through them each frame.)
};

inline DrawQuad ViewMapping::Quad(Vec3 pivot, float rotationZ, Vec2 scale, Rect rect, bool flipX, bool flipY) const {
  DrawQuad q;
  q.origin = ToScreen(pivot);
  float sx = scale.x * pixelsPerUnit;
  float sy = scale.y * pixelsPerUnit;
  // A negative scale mirrors like a flip: both mirror about the pivot.
  if (sx < 0.0F) {
    sx = -sx;
    flipX = !flipX;
  }
  if (sy < 0.0F) {
    sy = -sy;
    flipY = !flipY;
  }
  float x0 = flipX ? -(rect.x + rect.w) : rect.x;
  float y0 = flipY ? -(rect.y + rect.h) : rect.y;
  // Local y up becomes screen y down: the rectangle's top is at -(y0 + h).
  q.local = {x0 * sx, -(y0 + rect.h) * sy, rect.w * sx, rect.h * sy};
  q.angle = -rotationZ;
  q.flipX = flipX;
  q.flipY = flipY;
  return q;
}

inline DrawQuad ViewMapping::SpriteQuad(const Sprite& sprite, Vec3 pivot, float rotationZ, Vec2 scale, bool flipX,
                                        bool flipY, Color color) const {
  Vec2 size = sprite.size();
  Rect r{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  DrawQuad q = Quad(pivot, rotationZ, scale, r, flipX, flipY);
  q.texture = sprite.texture.get();
  q.src = sprite.rect;
  q.color = color;
  return q;
}

}  // namespace eng
