#pragma once
// The second eyelid follows the first: one EyeBlinkBoy blinks, and both eyes close and
// open together (two blinking independently would wink).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"

class BlinkTogether : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> leader;  // the blinking eyelid
  eng::Ref<eng::SpriteRenderer> lid;     // this eyelid

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};
