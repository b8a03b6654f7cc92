/*
 * Takes a snapshot of a camera's view, or of plain pixel space, as a world-to-screen mapping.
 */
#include "platform/render/ViewMapping.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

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
  // At 200 by 100 the centre is (100, 50), so world (0, 0) lands bottom left, at screen (0, 100).
  m.center = {static_cast<float>(width) * 0.5F, static_cast<float>(height) * 0.5F};
  m.pixelsPerUnit = 1.0F;
  return m;
}

}  // namespace eng
