/*
 * Shows the loading canvas, then looks NextScene up among the registered scenes before loading it,
 * so an unknown name leaves the player on the canvas.
 */
#include "startup/SplashLoadingDummy.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"

void SplashLoadingDummy::OnPolicyAccepted() {
  if (auto* canvas = Canvas.get()) canvas->SetActive(true);
  if (NextScene.empty()) return;
  eng::Engine& engine = gameObject().engine();
  for (const auto& def : engine.registeredScenes()) {
    if (def.name == NextScene) {
      engine.LoadSceneAsync(NextScene);
      return;
    }
  }
}

void SplashLoadingDummy::Inspect(eng::Inspector& out) { out("Canvas", Canvas)("NextScene", NextScene); }
