#pragma once
// Resources by path: object templates under a resources path ("Prefabs/InternetPanel"),
// registered in code or read from the template file <assets>/<path>.json; text assets
// read from the assets folder; the art's manifest (<assets>/manifest.json), read once
// per store; and the named assets that scene files refer to (sprites, sounds, animation
// controllers), through the loader each kind's library installs. A kind whose library
// says how to tell a reloadable, unused asset (the art's sprites) is cached here, one
// name-to-asset table per store, and the engine lets go of what the new scene does not
// use after every scene load.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/StringHash.h"

namespace eng {

class Inspector;

class ResourceStore {
 public:
  // Another assets folder: its manifest and art are read afresh.
  void SetAssetsRoot(std::string root);
  [[nodiscard]] const std::string& assetsRoot() const { return assetsRoot_; }

  void RegisterPrefab(std::string path, PrefabRef prefab);
  // A registered template, else the template file at <assets>/<path>.json (read once and
  // kept); null with a warning when there is neither.
  [[nodiscard]] PrefabRef LoadPrefab(std::string_view path) const;
  // Whether LoadPrefab would find one (registered, or its file is there), without a word.
  [[nodiscard]] bool HasPrefab(std::string_view path) const;

  // A text asset by its path under the assets root ("layouts/Emma.txt"). Paths that
  // climb out of the root ("..") are refused.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
  // Full file path of an asset, or empty when the path is refused.
  [[nodiscard]] std::string AssetPath(std::string_view path) const;

  // The art's manifest: <assets>/manifest.json as read the first time it is asked for;
  // null when the file is missing or is not JSON. Read once per store.
  [[nodiscard]] const nlohmann::json& Manifest() const;
  // Reads the manifest on a thread of its own, now, for the first Manifest() to take
  // (waiting for it if need be): the start-up reads it while its window opens. `look`,
  // when given, sees it on that thread first (the art the first frame shows is found in
  // it there). Call before anything asks for the manifest. Without threads
  // (platform/engine/Threads.h) it does nothing, and `look` is not called.
  void ReadManifestAhead(std::function<void(const nlohmann::json& manifest)> look = nullptr);
  // The first problem `check` finds in the manifest ("" when none), asked once per
  // reading of it under `name`: the manifest does not change while the store holds it,
  // so a scene that is built again and again (the levels) checks it once.
  using ManifestCheck = std::function<std::string(const nlohmann::json& manifest)>;
  [[nodiscard]] const std::string& CheckedManifest(std::string_view name, const ManifestCheck& check) const;

  // A named asset of a kind; null (with the reason in *error) when there is none.
  using AssetLoader = std::function<std::shared_ptr<const void>(const ResourceStore&, std::string_view name)>;
  // Whether a cached asset may go: nothing but the cache holds it (the reference passed
  // is the cache's own) and it can be read again.
  using Releasable = std::function<bool(const std::shared_ptr<const void>& cached)>;
  // For the whole run: each asset kind's library installs its loader once ("sprite").
  // With `releasable`, what the loader gives (a missing name too) is kept in each store
  // by name and asked for again only once released.
  static void SetAssetLoader(const std::type_info& type, std::string kind, AssetLoader loader,
                             Releasable releasable = nullptr);
  // Drops the cached assets that nothing uses any more and that can be read again. The
  // engine calls it once every scene load has built the new scene.
  void ReleaseUnused();
  // The names a cached kind holds now, missing ones included, in order (tests, memory reports).
  [[nodiscard]] std::vector<std::string> CachedNames(const std::type_info& type) const;
  [[nodiscard]] std::shared_ptr<const void> FindAsset(const std::type_info& type, std::string_view name,
                                                      std::string* error) const;
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> Find(std::string_view name, std::string* error = nullptr) const {
    return std::static_pointer_cast<const T>(FindAsset(typeid(T), name, error));
  }
  // "sprite", "sound", ...: the kind's word in messages.
  static std::string AssetKind(const std::type_info& type);

  // How a scene file holds an asset of a kind that has no name to find it by (one made in
  // code): written in place, with its fields, and made again from them when read. Writing
  // (!in.loading()): writes `asset` and gives true, or gives false when the asset has a
  // name, which the file then holds instead. Reading: makes `asset` from the file's value.
  using InlineAsset = std::function<bool(Inspector& in, std::shared_ptr<const void>& asset)>;
  static void SetInlineAsset(const std::type_info& type, InlineAsset form);
  // Null for a kind that is always named.
  static const InlineAsset* InlineForm(const std::type_info& type);

 private:
  std::string assetsRoot_ = "assets";
  std::map<std::string, PrefabRef, std::less<>> prefabs_;
  mutable std::map<std::string, PrefabRef, std::less<>> filePrefabs_;
  mutable std::optional<nlohmann::json> manifest_;
  mutable std::future<nlohmann::json> manifestAhead_;                       // ReadManifestAhead's read, until taken
  mutable std::map<std::string, std::string, std::less<>> manifestChecks_;  // by check: its finding
  // The cached kinds' assets by kind and name; null entries remember a missing name.
  // Hashed: a level's load looks up thousands of names.
  mutable std::unordered_map<std::type_index,
                             std::unordered_map<std::string, std::shared_ptr<const void>, StringHash, std::equal_to<>>>
      cached_;
};

// Static facade over the current engine's resources.
class Resources {
 public:
  static PrefabRef Load(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace eng
