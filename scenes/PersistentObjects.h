#pragma once
// The objects that the first scene carries for the whole run: the monetization objects
// (ads manager with its adapters and consent controller, loading screen), the ANR
// handler starter, and a persistent UI canvas that keeps the main camera and a single
// UI event system across scene loads. Made once: a scene entered again finds them.

#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Engine;
struct SceneLoad;
struct SceneLoadOptions;
}  // namespace eng

void BuildPersistentObjects(eng::Engine& engine);

// Loads a scene file with the persistent objects made right after its "Main Camera"
// (or after the whole file when it has none): the canvas's CameraToCanvas wakes after
// the camera and finds it.
eng::SceneLoad LoadWithPersistentObjects(eng::Engine& engine, const std::string& sceneFile);
// The same with the file's contents as the caller made them (`sceneFile` names it in
// messages).
eng::SceneLoad LoadWithPersistentObjects(eng::Engine& engine, const std::string& sceneFile, const nlohmann::json& doc);
