#pragma once
// A lock over a character's play button. A press on it asks for a rewarded ad
// ("UnlockChar"); the reward unlocks the character for good: the play button becomes
// interactable, the lock hides, and 1 is stored under the lock object's own name (so
// lock names must be unique across the game) and saved at once, as the player paid
// for it. A lock whose name holds exactly 1 hides itself when begun.
//
// The press reaches it through its 2D collider, or, for a lock drawn on a canvas (the
// UI on top takes presses from colliders), as a UI pointer-down on its image.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class Unlocking : public eng::Component, public eng::ui::IPointerDownHandler {
 public:
  eng::Ref<eng::ui::Button> playing;  // the play button the lock guards

  void Start() override;
  void OnMouseDown() override;
  void OnPointerDown(eng::ui::PointerEventData& e) override;

  // The reward: unlocks at once.
  void PermanentUnlock();

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<Unlocking>& ops);

 private:
  void AskForReward();
};
