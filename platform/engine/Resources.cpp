/*
 * Turns names into loaded things: object templates, text, the manifest and typed assets. Templates
 * come from the registered table first, then from files that are kept once read. Other kinds go
 * through FindAsset, which picks a loader from a process-wide table by type and, for kinds that
 * can be released, keeps the result in this store's cache. ReleaseUnused later empties that cache
 * of what nobody else holds. The manifest is read once, on demand or ahead on another thread, and
 * Manifest() is where that thread's result is collected.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Threads.h"

namespace eng {
namespace {

// What is known of one asset kind. The loader half and the inline half are installed by separate
// calls, so either may be empty.
struct Loader {
  std::string kind;
  ResourceStore::AssetLoader load;
  ResourceStore::Releasable releasable;  // null: not cached by the store
  ResourceStore::InlineAsset inlineForm;
};

// Shared by every store in the process, while the cached assets belong to each store. Built on
// first use, so a kind can be installed during static initialisation.
std::unordered_map<const std::type_info*, Loader>& Loaders() {
  static std::unordered_map<const std::type_info*, Loader> loaders;
  return loaders;
}

}  // namespace

// The manifest, the findings on it and the cached assets all came from the old root, so they are
// dropped together. References obtained from Manifest() or CheckedManifest() are no longer valid
// after this call.
void ResourceStore::SetAssetsRoot(std::string root) {
  if (manifestAhead_.valid()) manifestAhead_.wait();  // read for the old root: dropped
  manifestAhead_ = {};
  assetsRoot_ = std::move(root);
  manifest_.reset();
  manifestChecks_.clear();
  cached_.clear();
}

void ResourceStore::RegisterPrefab(std::string path, PrefabRef prefab) {
  prefabs_[std::move(path)] = std::move(prefab);
}

PrefabRef ResourceStore::LoadPrefab(std::string_view path) const {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
  if (auto it = filePrefabs_.find(path); it != filePrefabs_.end()) return it->second;
  const std::string file = AssetPath(std::string(path) + ".json");
  if (!file.empty() && files::Exists(file)) {
    if (PrefabRef p = scenefile::TemplateFromFile(file, std::string(path))) {
      filePrefabs_.emplace(std::string(path), p);
      return p;
    }
    // A failure is not kept in filePrefabs_, so the next request reads the file again.
    return nullptr;  // the file's own error was logged
  }
  Debug::LogWarning(Str("No object template at resources path \"", path, "\""));
  return nullptr;
}

// Looks for the file without parsing it: true does not promise that LoadPrefab can build a
// template from what is in there.
bool ResourceStore::HasPrefab(std::string_view path) const {
  if (prefabs_.find(path) != prefabs_.end() || filePrefabs_.find(path) != filePrefabs_.end()) return true;
  const std::string file = AssetPath(std::string(path) + ".json");
  return !file.empty() && files::Exists(file);
}

std::string ResourceStore::AssetPath(std::string_view path) const {
  // The test is on the text alone, so two dots in a row are refused anywhere: "a/../b.txt" gives
  // an empty path, and so does "a..b.txt".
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

namespace {

// Takes the root as an argument and touches no store, which lets the read-ahead thread run it.
// With exceptions off, the parser reports bad text as a discarded value; that becomes null, the
// same as a missing file.
nlohmann::json ReadManifest(const std::string& root) {
  auto text = files::ReadAll(files::Join(root, "manifest.json"));
  nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  return parsed.is_discarded() ? nlohmann::json() : std::move(parsed);
}

}  // namespace

const nlohmann::json& ResourceStore::Manifest() const {
  // get() empties the future, so the result is moved into manifest_ to stay. A null manifest fills
  // the optional too, so a missing file is not looked for again.
  if (!manifest_) manifest_ = manifestAhead_.valid() ? manifestAhead_.get() : ReadManifest(assetsRoot_);
  return *manifest_;
}

void ResourceStore::ReadManifestAhead(std::function<void(const nlohmann::json&)> look) {
  // Without threads (a browser page) nothing is read ahead: the manifest is read when
  // first asked for, as it is without this call.
  if (manifest_ || manifestAhead_.valid() || !threads::Available()) return;
  // The root is copied into the task because the thread must not read the store's members while
  // the main thread may change them.
  manifestAhead_ = std::async(std::launch::async, [root = assetsRoot_, look = std::move(look)] {
    nlohmann::json manifest = ReadManifest(root);
    if (look) look(manifest);
    return manifest;
  });
}

// The name alone identifies the check: a second check under a used name is not run and gets the
// first one's finding. The returned reference survives later additions, since map nodes do not
// move.
const std::string& ResourceStore::CheckedManifest(std::string_view name, const ManifestCheck& check) const {
  if (auto it = manifestChecks_.find(name); it != manifestChecks_.end()) return it->second;
  return manifestChecks_.emplace(std::string(name), check(Manifest())).first->second;
}

void ResourceStore::SetAssetLoader(const std::type_info& type, std::string kind, AssetLoader loader,
                                   Releasable releasable) {
  // Fields are set one by one, not by replacing the entry, so an inline form installed earlier is
  // kept.
  Loader& l = Loaders()[&type];
  l.kind = std::move(kind);
  l.load = std::move(loader);
  l.releasable = std::move(releasable);
}

void ResourceStore::ReleaseUnused() {
  for (const auto& [type, loader] : Loaders()) {
    if (!loader.releasable) continue;
    auto kind = cached_.find(std::type_index(*type));
    if (kind == cached_.end()) continue;
    const Releasable& releasable = loader.releasable;
    // The entry is passed by reference: a copy would raise the use count and make each asset look
    // used. Null entries stay, so a missing name is still remembered.
    std::erase_if(kind->second, [&releasable](const auto& e) { return e.second && releasable(e.second); });
  }
}

std::vector<std::string> ResourceStore::CachedNames(const std::type_info& type) const {
  std::vector<std::string> out;
  if (auto it = cached_.find(std::type_index(type)); it != cached_.end()) {
    for (const auto& [name, asset] : it->second) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void ResourceStore::SetInlineAsset(const std::type_info& type, InlineAsset form) {
  Loaders()[&type].inlineForm = std::move(form);
}

const ResourceStore::InlineAsset* ResourceStore::InlineForm(const std::type_info& type) {
  auto it = Loaders().find(&type);
  return it != Loaders().end() && it->second.inlineForm ? &it->second.inlineForm : nullptr;
}

std::string ResourceStore::AssetKind(const std::type_info& type) {
  if (type == typeid(Prefab)) return "object template";
  auto it = Loaders().find(&type);
  return it != Loaders().end() ? it->second.kind : ComponentTypes::ShortTypeName(type);
}

std::shared_ptr<const void> ResourceStore::FindAsset(const std::type_info& type, std::string_view name,
                                                     std::string* error) const {
  if (type == typeid(Prefab)) {
    PrefabRef p = LoadPrefab(name);
    if (!p && error != nullptr) *error = Str("no object template at \"", name, "\"");
    return p;
  }
  auto it = Loaders().find(&type);
  // An entry can exist without a loader, when only SetInlineAsset was called for the type.
  if (it == Loaders().end() || !it->second.load) {
    if (error != nullptr)
      *error = Str("no ", ComponentTypes::ShortTypeName(type), " assets in this game (\"", name, "\")");
    return nullptr;
  }
  std::shared_ptr<const void> found;
  if (it->second.releasable) {
    auto& assets = cached_[std::type_index(type)];
    if (auto at = assets.find(name); at != assets.end()) {
      found = at->second;
    } else {
      // The loader is handed this store and may look up other assets on the way. `assets` stays
      // valid through that, as an unordered_map keeps references to its elements when it grows.
      found = it->second.load(*this, name);
      assets.emplace(std::string(name), found);
    }
  } else {
    found = it->second.load(*this, name);
  }
  // Stands after both branches so that a missing name answered from the cache still gives its
  // reason.
  if (!found && error != nullptr) *error = Str("no ", it->second.kind, " named \"", name, "\" in ", assetsRoot_);
  return found;
}

PrefabRef Resources::Load(std::string_view path) { return Engine::Current().resources().LoadPrefab(path); }
std::optional<std::string> Resources::LoadText(std::string_view path) {
  return Engine::Current().resources().LoadText(path);
}

}  // namespace eng
