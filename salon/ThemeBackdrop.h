#pragma once
// The photo backdrop of the theme selector is a world sprite drawn behind the character
// (a UI image would cover her), while the selector shows, swaps and drops in its
// background as a UI image (`sp`, at rest at anchored y 400, dropped in from 1060).
// This keeps the world sprite on that image: shown while it shows, with its sprite,
// and worldPerCanvas world units lower per canvas unit that the image stands above its
// rest, so a drop from 1060 starts just above the view.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

class ThemeBackdrop : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> source;  // the theme selector's sp; drawn fully transparent
  eng::Ref<eng::SpriteRenderer> wall;
  float restY = 400.0F;
  float restWorldY = 0.0F;
  float worldPerCanvas = 10.8F / 660.0F;  // the view's height over the drop

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};
