#pragma once
// An eyelid sprite that blinks: shut for 0.1 to 0.7 s after 0.5 to 2.5 s open, over and
// over while shown. Hidden or removed, it stops and leaves the lid drawn.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class EyeBlinkBoy : public eng::Component {
 public:
  bool EyeBool = false;  // blinking may go on: a finishing blink starts the next one

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(eng::Inspector& out) override;

 private:
  eng::Routine Blink();
  void StopBlinking();
  eng::Coroutine blink_;
};
