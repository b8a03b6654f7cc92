#pragma once
// The salon's back wall is a world sprite drawn behind the character, while the level
// controller slides its background as a UI rectangle (`_Bg`, 20 canvas units a stage).
// This keeps the wall under that rectangle: world x = restX + anchored x / 100 (the
// canvas's reference pixels per unit), and it scales the wall up when the window is so
// wide that the wall, slid to either end, would no longer cover the view.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

class BackgroundSlide : public eng::Component {
 public:
  eng::Ref<eng::ui::RectTransform> source;  // the controller's _Bg
  eng::Ref<eng::SpriteRenderer> wall;
  float restX = 0.0F;  // world x of the wall at anchored x 0
  float canvasUnitsPerWorld = 100.0F;
  float travel = 1.4F;  // world units the wall slides over the whole level

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};
