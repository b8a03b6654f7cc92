/*
 * Makes the objects that outlive a scene and slips their creation into the middle of a scene load.
 * Both loaders go through one template, which hands the load a hook that is called with each
 * created object's path and acts on the camera's. AdsManager::Instance is the sign that the
 * objects exist, so later loads take the same route and make nothing new.
 */
#include "scenes/PersistentObjects.h"

#include "ads/AdsManager.h"
#include "ads/MonetizationSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "startup/ANROperation.h"
#include "startup/CameraToCanvas.h"
#include "startup/EventSystemEnabler.h"
#include "startup/MonetizationObjects.h"

void BuildPersistentObjects(eng::Engine& engine) {
  if (AdsManager::Instance.get() != nullptr) return;
  eng::Engine::Batch batch(engine);
  BuildMonetizationObjects(engine, MonetizationSettings::Load(engine.resources()));
  engine.CreateObject("ANR Handler").AddComponent<ANROperation>();

  eng::GameObject& ui = engine.CreateObject("Persistent Canvas");
  auto& canvas = ui.AddComponent<eng::ui::Canvas>();
  canvas.renderMode = eng::ui::RenderMode::ScreenSpaceCamera;
  ui.AddComponent<CameraToCanvas>().canvas = canvas;
  auto& events = ui.AddComponent<eng::ui::EventSystem>();
  auto& module = ui.AddComponent<eng::ui::StandaloneInputModule>();
  auto& enabler = ui.AddComponent<EventSystemEnabler>();
  enabler.m_EventSystem = events;
  enabler.m_InputModule = module;
}

namespace {

template <class LoadFn>
eng::SceneLoad WithPersistentObjects(eng::Engine& engine, const LoadFn& load) {
  eng::Engine::Batch batch(engine);
  // Tells whether the hook has acted during this load, not whether the objects were new: it turns
  // true even when BuildPersistentObjects returns at once.
  bool built = false;
  eng::SceneLoadOptions options;
  options.created = [&](eng::GameObject& /*go*/, const std::string& path) {
    // The whole path is compared, so a camera under another object, such as "Rig/Main Camera",
    // does not count.
    if (built || path != "Main Camera") return;
    BuildPersistentObjects(engine);
    built = true;
  };
  eng::SceneLoad loaded = load(options);
  if (!built) BuildPersistentObjects(engine);
  return loaded;
}

}  // namespace

eng::SceneLoad LoadWithPersistentObjects(eng::Engine& engine, const std::string& sceneFile) {
  return WithPersistentObjects(engine, [&](const eng::SceneLoadOptions& options) {
    return eng::scenefile::LoadAsset(engine, sceneFile, options);
  });
}

eng::SceneLoad LoadWithPersistentObjects(eng::Engine& engine, const std::string& sceneFile, const nlohmann::json& doc) {
  // The options come by value because source is set on them; the hook inside still refers to built
  // in the caller's frame, which lasts until the load returns.
  return WithPersistentObjects(engine, [&](eng::SceneLoadOptions options) {
    options.source = sceneFile;
    return eng::scenefile::Load(engine, doc, options);
  });
}
