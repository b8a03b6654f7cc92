/*
 * Registers the game types first, then a build callback whose batch stays open while the scene's
 * objects load.
 */
#include "scenes/AdTestScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "scenes/GameTypes.h"
#include "scenes/PersistentObjects.h"

int RegisterAdTestScene(eng::Engine& engine) {
  RegisterGameTypes();
  return engine.RegisterScene(kAdTestScene, [](eng::Engine& e) {
    eng::Engine::Batch batch(e);
    LoadWithPersistentObjects(e, kAdTestSceneFile);
  });
}
