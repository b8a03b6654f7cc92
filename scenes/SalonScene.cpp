/*
 * Builds a salon level from one shared scene file and one character's data. Register gives each
 * client a scene whose builder calls Build. Build checks the art, then the character's data, then
 * that the art has the entry the data names, and only after that loads the file; a failed step
 * ends in ErrorScene, so the player sees a message instead of an empty screen. CharacterLook takes
 * part twice: through its hook while the file loads, and through Apply on the finished objects.
 */
#include "scenes/SalonScene.h"

#include <cstdio>

#include "dressup/Scene_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Art.h"
#include "scenes/CharacterData.h"
#include "scenes/CharacterLook.h"
#include "scenes/Clients.h"
#include "scenes/GameTypes.h"

namespace salon_scene {
namespace {

using eng::GameObject;

// The camera's half height: 100 pixels a unit on the 1920 x 1080 reference screen.
constexpr float kHalfHeight = 5.4F;

// Shown when the level's data is missing: what is missing, and how to make it.
void ErrorScene(eng::Engine& engine, const std::string& error) {
  // The same text goes to the log, to standard error and onto the screen, so a run without a
  // window reports it too.
  eng::Debug::LogError("Salon: " + error);
  std::fprintf(stderr, "salon: cannot build the level: %s\n", error.c_str());
  GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>().orthographicSize = kHalfHeight;
  GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<eng::ui::Canvas>();
  canvas.AddComponent<eng::ui::RectTransform>().Stretch();
  GameObject& label = engine.CreateObject("Error", &canvas.transform());
  // The rectangle first: a text lays itself out in the one its object has.
  label.AddComponent<eng::ui::RectTransform>().sizeDelta = {1600, 600};
  auto& text = label.AddComponent<eng::ui::Text>();
  text.text = "The salon could not be built:\n" + error;
  text.fontSize = 40;
  text.alignment = eng::ui::TextAnchor::MiddleCenter;
}

}  // namespace

std::vector<std::string> Characters(const std::string& assetsRoot) {
  std::vector<std::string> out;
  for (const Client& c : ListClients(assetsRoot)) out.push_back(c.name);
  return out;
}

std::string SceneName(const std::string& character) { return "Salon_" + character; }

void Register(eng::Engine& engine) {
  for (const std::string& c : Characters(engine.resources().assetsRoot())) {
    // The name is captured by value, since the list it comes from is gone once Register returns,
    // while the builder can run much later.
    engine.RegisterScene(SceneName(c), [c](eng::Engine& e) { Build(e, c); });
  }
}

void Build(eng::Engine& engine, const std::string& character) {
  Art art = Art::Of(engine.resources());
  if (!art.ok()) return ErrorScene(engine, art.error());
  std::string error;
  auto data = CharacterData::LoadKept(engine.resources(), character, &error);
  if (!data) return ErrorScene(engine, error);
  // Looked up by the data's art, not by the character's name, since the two may differ.
  if (!art.manifest()["characters"].contains(data->art)) {
    return ErrorScene(engine, "the art has no character \"" + data->art + "\"");
  }
  RegisterGameTypes();
  eng::Engine::Batch batch(engine);
  // The look keeps a reference to art, so art must live until Apply has returned. The data is
  // moved away here and must not be read below this line.
  CharacterLook look(engine, art, std::move(*data));
  eng::SceneLoadOptions options;
  options.created = [&look](GameObject& go, const std::string& path) { look.Created(go, path); };
  eng::SceneLoad load = eng::scenefile::LoadAsset(engine, kSceneFile, options);
  // An empty root list is taken as a failed load, and Apply is not reached without objects to work
  // on.
  if (load.roots.empty()) return ErrorScene(engine, "no objects in " + engine.resources().AssetPath(kSceneFile));
  look.Apply(load);
  // The level's navigation reports its character to the loading screen's progression event.
  for (GameObject* root : load.roots) {
    // Looks at the root objects themselves, not at their children, and keeps a name that is
    // already set.
    if (auto* nav = root->GetComponent<Scene_Manager>(); nav != nullptr && nav->SceneName.empty()) {
      nav->SceneName = character;
    }
  }
}

}  // namespace salon_scene
