#pragma once
// The tutorial overlay, shown on the first run only: the first Tutorial to begin with
// "Tutorial" unset (or 0) in the store shows `FadePanel` and stores 1; every later one
// hides it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class Tutorial : public eng::Component {
 public:
  eng::Ref<eng::GameObject> FadePanel;

  void Start() override;

  void Inspect(eng::Inspector& out) override;
};
