/*
 * Works out the scale anew in every late update, so a picture set or resized later is fitted
 * without being announced.
 */
#include "salon/photo/PhotoFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/RectTransform.h"

void PhotoFit::LateUpdate() {
  auto* rect = gameObject().GetComponent<eng::ui::RectTransform>();
  if (rect == nullptr || rect->sizeDelta.x <= 0.0F || rect->sizeDelta.y <= 0.0F) return;
  // With the default box a 1920 x 1080 picture gives min(1, 0.479, 0.509) = 0.479 and is drawn
  // about 920 x 517.
  const float s = std::min({1.0F, box.x / rect->sizeDelta.x, box.y / rect->sizeDelta.y});
  if (std::fabs(transform().localScale().x - s) > 1e-5F) transform().SetLocalScale({s, s, 1.0F});
}

void PhotoFit::Inspect(eng::Inspector& out) { out("box", box); }
