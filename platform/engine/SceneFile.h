#pragma once
// Scenes and object templates as text files (JSON), read and written by one reader and
// one writer. A file holds a tree of objects:
//   {"objects": [
//     {"name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//      "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//      "components": [{"Canvas": {"sortingOrder": 10}}, "RectTransform"],
//      "children": [ ... ]},
//     {"name": "Panel", "template": "Prefabs/InternetPanel", ...}
//   ]}
// A scene file may also say how the whole game is set up while it runs, in "settings"
// (the sorting layers: {"settings": {"sortingLayers": ["Default", "Hair"]}}); each setting
// is read by the library it belongs to (AddSetting).
// Every key but "name" may be left out (the defaults above). A component is its type
// (ComponentTypes) with the fields it sets, by the names its Inspect lists ("enabled":
// false disables it), or just its type's name when it sets none. References name another object by its path in the file
// ("Canvas/Stage0/ShampooBtn", "...:Button" for a component); assets by name. A template
// file has one root; its paths start with that root's name. "template" makes the object
// an instance of a template and then adds the entry's own components and children.
//
// Bad data never stops a load: an unknown component or field, a value of the wrong type,
// a missing asset or an object path that leads nowhere is reported with the file, the
// object's path and the field (a log error, and SceneLoad::issues), and that field keeps
// its default. Objects are made first and fields set after, all in one construction
// batch, so references may point forwards and no Awake runs before every field is set.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/StringHash.h"

namespace eng {

class Engine;
class GameObject;
class Transform;

struct SceneIssue {
  std::string file;
  std::string object;  // its path in the file
  std::string field;   // "Image.sprite", "components[2]", "position"
  std::string message;
  // What loads anyway but may not be what the file meant (a reference to a path that
  // several objects have); logged as a warning rather than an error.
  bool warning = false;
  [[nodiscard]] std::string Text() const;
};

struct SceneLoadOptions {
  std::string source;  // the file, for messages
  // Called once an object and its components exist, before its children are made
  // (the salon adds its character's parts there). `path` is the object's path in the file.
  std::function<void(GameObject& go, const std::string& path)> created;
  // Report issues as log errors too (tests that expect them turn this off).
  bool log = true;
};

struct SceneLoad {
  std::vector<GameObject*> roots;
  std::vector<SceneIssue> issues;
  std::unordered_map<std::string, GameObject*, StringHash, std::equal_to<>> objects;  // by their path in the file
  [[nodiscard]] GameObject* Find(std::string_view path) const;
};

namespace scenefile {

// A scene setting: `load` applies the file's value (false and *error when it does not fit),
// `save` gives the current one for the writer (null: not written).
void AddSetting(std::string key, std::function<bool(const nlohmann::json&, std::string* error)> load,
                std::function<nlohmann::ordered_json()> save);

// Makes a file's objects in the active scene (or under parent) and sets their fields.
SceneLoad Load(Engine& engine, const nlohmann::json& doc, const SceneLoadOptions& options, Transform* parent = nullptr);
// Fills an existing object with a template file's root (everything but its name).
SceneLoad LoadInto(GameObject& root, const nlohmann::json& doc, const SceneLoadOptions& options);

// The file of these objects and everything under them: what a scene file would say to
// make them again. Fields equal to a new component's are left out.
nlohmann::ordered_json Save(const std::vector<GameObject*>& roots);

// A scene file's text as people edit it: two spaces a level, and every value that fits on
// one line (a vector, a short component) on one line; whole numbers without ".0".
std::string Format(const nlohmann::ordered_json& doc);

// A file read and parsed, kept for the run and read again when it changes; null with the
// reason in *error when it is missing or not JSON.
std::shared_ptr<const nlohmann::json> Read(const std::string& path, std::string* error);

// The template of a template file, under its resources path; null (logged) when the
// file is not a template.
PrefabRef TemplateFromFile(const std::string& file, std::string resourcesPath);

// Loads the scene file at an assets path into the engine (the active scene); a missing
// or broken file gives an empty scene and a log error.
SceneLoad LoadAsset(Engine& engine, const std::string& assetPath, const SceneLoadOptions& options = {});
// Registers a scene made from a scene file; `after` runs in the same construction batch
// once the file's objects exist (code the file cannot express).
int RegisterScene(Engine& engine, std::string name, std::string assetPath,
                  std::function<void(Engine&, SceneLoad&)> after = {});

}  // namespace scenefile
}  // namespace eng
