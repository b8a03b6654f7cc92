#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "scenes/GameTypes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SalonScene.h"
#include "scenes/SplashScene.h"

int RegisterSelectionScene(eng::Engine& engine) {
  RegisterGameTypes();
  // With the persistent objects when it is the first scene of a run (a test, a
  // developer's start): its buttons then reach an ads manager and a loading screen.
  return engine.RegisterScene(kSelectionScene, [](eng::Engine& e) {
    eng::Engine::Batch batch(e);
    LoadWithPersistentObjects(e, kSelectionSceneFile);
  });
}

void RegisterGameScenes(eng::Engine& engine) {
  for (const auto& def : engine.registeredScenes()) {
    if (def.name == kSplashScene) return;
  }
  RegisterSplashScene(engine);
  RegisterSelectionScene(engine);
  salon_scene::Register(engine);
}

std::vector<std::string> GameSceneNames() {
  std::vector<std::string> out = {kSplashScene, kSelectionScene};
  for (const std::string& c : salon_scene::Characters()) out.push_back(salon_scene::SceneName(c));
  return out;
}
