/*
 * Works out the mask's clip box from its transform's screen corners; without a RectTransform the
 * box is empty.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

RectInt RectMask2D::screenRect() const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return {};
  Vec2 c[4];
  rt->GetScreenCorners(c);
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // Rounds the edges, then subtracts, so the far edge stays exact: 10.4 to 20.6 gives 10 and width
  // 11.
  int ix = static_cast<int>(std::lround(x0));
  int iy = static_cast<int>(std::lround(y0));
  return {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

}  // namespace eng::ui
