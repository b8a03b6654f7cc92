#pragma once
// On the seated character: keeps the pointer's world position for every lock and tool
// (they read MainController::instance->_CharacterAnimation->mouseWorldPos) and leans
// the character 1.5 degrees towards the side of world x = 0 the finger is on. On
// release the face goes back to neutral with the eyes open.
//
// The scene should create the character before the locks and tools, so that their
// Update reads this frame's pointer position rather than the last frame's.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

class CharacterAnimation : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;  // the main camera, taken when begun
  // World position of the pointer as of the last frame it was held (x, y and the
  // camera's z); it keeps its value after release.
  eng::Vec3 mouseWorldPos;

  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
