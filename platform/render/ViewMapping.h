#pragma once
// How a world-like space maps onto the screen: world units around a centre, scaled by
// pixels per unit, y up, onto screen pixels with y down. A camera gives one; a
// screen-space overlay canvas uses pixels (centre at the middle of the screen, 1:1).

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"

namespace eng {

class Camera;
struct Sprite;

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
};

}  // namespace eng
