#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "scenes/Art.h"
#include "scenes/Clients.h"
#include "scenes/GameTypes.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SalonScene.h"
#include "scenes/SelectionCards.h"
#include "scenes/SplashScene.h"

namespace {

// The selection as its file and the clients' cards make it.
void LoadSelection(eng::Engine& engine) {
  const eng::ResourceStore& resources = engine.resources();
  std::string error;
  auto selection = eng::scenefile::Read(resources.AssetPath(kSelectionSceneFile), &error);
  if (!selection) {
    LoadWithPersistentObjects(engine, kSelectionSceneFile);  // says what is wrong with it
    return;
  }
  auto card = eng::scenefile::Read(resources.AssetPath(kClientCardFile), &error);
  if (!card) eng::Debug::LogError(std::string("Selection: no client cards: ") + error);
  std::vector<std::string> problems;
  const nlohmann::json doc = WithClientCards(*selection, card ? *card : nlohmann::json(),
                                             ListClients(resources.assetsRoot()), resources.Manifest(), &problems);
  for (const std::string& p : problems) eng::Debug::LogError("Selection: " + p);
  LoadWithPersistentObjects(engine, kSelectionSceneFile, doc);
}

}  // namespace

int RegisterSelectionScene(eng::Engine& engine) {
  RegisterGameTypes();
  // With the persistent objects when it is the first scene of a run (a test, a
  // developer's start): its buttons then reach an ads manager and a loading screen.
  return engine.RegisterScene(kSelectionScene, [](eng::Engine& e) {
    eng::Engine::Batch batch(e);
    LoadSelection(e);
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

std::vector<std::string> GameSceneNames(const std::string& assetsRoot) {
  std::vector<std::string> out = {kSplashScene, kSelectionScene};
  for (const std::string& c : salon_scene::Characters(assetsRoot)) out.push_back(salon_scene::SceneName(c));
  return out;
}
