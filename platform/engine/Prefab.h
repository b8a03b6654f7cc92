#pragma once
// Object templates. A Prefab builds a fresh object tree into the root it is given;
// Engine::Instantiate runs the builder inside a construction batch, so every field is
// set before any Awake/OnEnable of the new objects runs (as scene loading does).

#include <functional>
#include <memory>
#include <string>

namespace eng {

class GameObject;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  std::string path;  // its resources path when it came from one ("Prefabs/InternetPanel")
  // A template file whose root is itself made from a template: that one's resources path
  // (a loader follows these to see a cycle of templates before it builds one).
  std::string rootTemplate;
};

// The name a scene file gives a template field: its resources path, else its name.
inline std::string AssetName(const Prefab& p) { return p.path.empty() ? p.name : p.path; }

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, std::function<void(GameObject& root)> build) {
  return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build), {}, {}});
}

}  // namespace eng
