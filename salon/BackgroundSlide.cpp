/*
 * Places the wall from the UI rectangle's anchored x in each LateUpdate, then scales it to cover
 * the main camera's view.
 */
#include "salon/BackgroundSlide.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Camera.h"

void BackgroundSlide::LateUpdate() {
  if (!source || !wall) return;
  eng::Transform& t = wall->transform();
  // With the default 100 units, an anchored x of -140 puts the wall at restX - 1.4.
  t.SetPosition({restX + source->anchoredPosition.x / canvasUnitsPerWorld, t.position().y, t.position().z});
  eng::Camera* cam = eng::Camera::main().get();
  if (cam == nullptr || !wall->sprite) return;
  // Cover the view with the slide's margin on both sides (wide windows only).
  const eng::Rect view = cam->viewRect();
  const eng::Vec2 size = wall->sprite->size();
  // The larger ratio wins: a view 20 wide and a wall 19.2 wide give (20 + 2.8) / 19.2 = 1.19.
  const float need = std::max((view.w + 2.0F * travel) / size.x, view.h / size.y);
  const float scale = std::max(1.0F, need);
  if (std::fabs(t.localScale().x - scale) > 1e-4F) t.SetLocalScale({scale, scale, 1.0F});
}

void BackgroundSlide::Inspect(eng::Inspector& out) {
  out("source", source)("wall", wall)("restX", restX)("canvasUnitsPerWorld", canvasUnitsPerWorld)("travel", travel);
}
