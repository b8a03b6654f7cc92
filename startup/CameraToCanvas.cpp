/*
 * Binds the canvas to the current main camera in Awake and again at each scene-loaded signal,
 * because the object outlives scene changes while a scene's camera may not.
 */
#include "startup/CameraToCanvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

void CameraToCanvas::Awake() {
  eng::DontDestroyOnLoad(gameObject());
  eng::Ref<CameraToCanvas> self(this);
  // The handler looks its component up through the Ref at each signal and does nothing once it is
  // gone.
  sceneLoaded_ = gameObject().engine().sceneLoaded.Connect([self](eng::SceneInfo scene, eng::LoadSceneMode mode) {
    if (auto* c = self.get()) c->OnSceneLoaded(scene, mode);
  });
  AssignCameraToCanvas();
}

void CameraToCanvas::OnDestroy() { sceneLoaded_.Disconnect(); }

void CameraToCanvas::OnSceneLoaded(const eng::SceneInfo& /*scene*/, eng::LoadSceneMode /*mode*/) {
  AssignCameraToCanvas();
}

void CameraToCanvas::AssignCameraToCanvas() {
  eng::Camera* main = eng::Camera::MainOf(gameObject().engine()).get();
  eng::ui::Canvas* c = canvas.get();
  if (main == nullptr || c == nullptr) {
    eng::Debug::LogError("No main camera or canvas found in the scene.");
    return;
  }
  // A world-space canvas keeps its mode and only receives the camera; the other modes become
  // camera-drawn.
  if (c->renderMode != eng::ui::RenderMode::WorldSpace) c->renderMode = eng::ui::RenderMode::ScreenSpaceCamera;
  c->worldCamera = main;
}

void CameraToCanvas::Inspect(eng::Inspector& out) { out("canvas", canvas); }
