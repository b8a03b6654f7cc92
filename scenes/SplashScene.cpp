/*
 * Registers a load callback that builds the splash from its scene file and then overwrites the
 * next scene on its loading component.
 */
#include "scenes/SplashScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "scenes/GameTypes.h"
#include "scenes/PersistentObjects.h"
#include "startup/SplashLoadingDummy.h"

int RegisterSplashScene(eng::Engine& engine, SplashSceneOptions options) {
  RegisterGameTypes();
  // The options are captured by copy, since the callback may run after this function has returned.
  return engine.RegisterScene(kSplashScene, [options](eng::Engine& e) {
    eng::Engine::Batch batch(e);
    eng::SceneLoad load = LoadWithPersistentObjects(e, kSplashSceneFile);
    // Where the splash goes on is the run's choice, not the scene's.
    for (eng::GameObject* root : load.roots) {
      if (auto* dummy = root->GetComponentInChildren<SplashLoadingDummy>(true)) dummy->NextScene = options.nextScene;
    }
  });
}
