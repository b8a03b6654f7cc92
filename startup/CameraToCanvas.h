#pragma once
// Keeps a persistent UI canvas drawn through the main camera of whichever scene is
// loaded: reassigned when created and after every scene load.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Canvas.h"

class CameraToCanvas : public eng::Component {
 public:
  eng::Ref<eng::ui::Canvas> canvas;

  void Inspect(eng::Inspector& out) override;
  void AssignCameraToCanvas();
  void OnSceneLoaded(const eng::SceneInfo& scene, eng::LoadSceneMode mode);

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::ScopedConnection sceneLoaded_;
};
