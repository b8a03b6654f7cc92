/*
 * Looks up object templates by name and reads text assets below the assets root. Templates live in
 * an in-memory map, while texts go through AssetPath to the file system on each call.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace eng {

void ResourceStore::RegisterPrefab(std::string path, PrefabRef prefab) {
  // Registering a path again replaces its template; existing PrefabRefs keep the old one alive.
  prefabs_[std::move(path)] = std::move(prefab);
}

PrefabRef ResourceStore::LoadPrefab(std::string_view path) const {
  auto it = prefabs_.find(path);
  if (it == prefabs_.end()) {
    Debug::LogWarning(Str("No object template at resources path \"", path, "\""));
    return nullptr;
  }
  return it->second;
}

std::string ResourceStore::AssetPath(std::string_view path) const {
  // Refuses ".." anywhere, even inside a name such as "a..b.txt". The empty result is the refusal
  // signal that LoadText tests for.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return {};
  return files::Join(assetsRoot_, path);
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
  std::string full = AssetPath(path);
  if (full.empty()) {
    Debug::LogError(Str("Refused text asset path \"", path, "\""));
    return std::nullopt;
  }
  return files::ReadAll(full);
}

PrefabRef Resources::Load(std::string_view path) { return Engine::Current().resources().LoadPrefab(path); }
std::optional<std::string> Resources::LoadText(std::string_view path) {
  return Engine::Current().resources().LoadText(path);
}

}  // namespace eng
