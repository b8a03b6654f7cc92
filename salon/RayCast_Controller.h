#pragma once
// The pointer probe of the particle tools: every frame while the pointer is held, each
// hair lock whose collider contains the pointer gets RayCa once (curlers, straightener,
// colour spray and shower act there). Locks on the ignore-raycast layer are left out.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

class RayCast_Controller : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;  // the main camera, taken when begun; the probe reads the shared pointer

  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
