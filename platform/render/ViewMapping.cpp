/*
 * Turns poses given in world units or overlay pixels into quads in screen pixels. ForCamera and
 * Pixels fill in the mapping, Quad applies it to a rectangle, and SpriteQuad builds that rectangle
 * from size and pivot before adding texture, source and colour.
 */
#include "platform/render/ViewMapping.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace eng {

ViewMapping ViewMapping::ForCamera(const Camera& camera) {
  ViewMapping m;
  m.center = camera.transform().position().xy();
  m.pixelsPerUnit = camera.pixelsPerUnit();
  m.width = camera.pixelWidth();
  m.height = camera.pixelHeight();
  return m;
}

ViewMapping ViewMapping::Pixels(int width, int height) {
  ViewMapping m;
  m.width = width;
  m.height = height;
  // This centre puts the origin at the bottom left: for 800x600, ToScreen maps (0, 0) to (0, 600).
  m.center = {static_cast<float>(width) * 0.5F, static_cast<float>(height) * 0.5F};
  m.pixelsPerUnit = 1.0F;
  return m;
}

DrawQuad ViewMapping::Quad(Vec3 pivot, float rotationZ, Vec2 scale, Rect rect, bool flipX, bool flipY) const {
  DrawQuad q;
  q.origin = ToScreen(pivot);
  float sx = scale.x * pixelsPerUnit;
  float sy = scale.y * pixelsPerUnit;
  // A negative scale mirrors like a flip: both mirror about the pivot.
  if (sx < 0.0F) {
    // Sizes stay positive; a flip combined with a negative scale cancels out.
    sx = -sx;
    flipX = !flipX;
  }
  if (sy < 0.0F) {
    sy = -sy;
    flipY = !flipY;
  }
  // A span from -1 to 3 becomes -3 to 1 when flipped, so x0 is -3.
  float x0 = flipX ? -(rect.x + rect.w) : rect.x;
  float y0 = flipY ? -(rect.y + rect.h) : rect.y;
  // Local y up becomes screen y down: the rectangle's top is at -(y0 + h).
  q.local = {x0 * sx, -(y0 + rect.h) * sy, rect.w * sx, rect.h * sy};
  // The y axis is reversed on screen, which reverses the sense of rotation.
  q.angle = -rotationZ;
  q.flipX = flipX;
  q.flipY = flipY;
  return q;
}

DrawQuad ViewMapping::SpriteQuad(const Sprite& sprite, Vec3 pivot, float rotationZ, Vec2 scale, bool flipX, bool flipY,
                                 Color color) const {
  Vec2 size = sprite.size();
  Rect r{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  DrawQuad q = Quad(pivot, rotationZ, scale, r, flipX, flipY);
  q.texture = sprite.texture.get();
  q.src = sprite.rect;
  q.color = color;
  return q;
}

}  // namespace eng
