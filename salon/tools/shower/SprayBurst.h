#pragma once
// The shower's splash, made when the shower head is pressed. The press reaches the head
// before the character has taken this frame's finger position, so the splash moves to
// the finger and bursts when begun, a frame later, where the finger really is. Made from
// a template, it has no scene file to name the level controller in: it takes the one of
// the scene it is made in.

#include "platform/engine/Component.h"

class SprayBurst : public eng::Component {
 public:
  void Start() override;
  void Inspect(eng::Inspector& out) override;
};
