#pragma once
// Resources by path: object templates registered under a resources path
// ("Prefabs/InternetPanel") and text assets read from the assets folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Prefab.h"

namespace eng {

class ResourceStore {
 public:
  void SetAssetsRoot(std::string root) { assetsRoot_ = std::move(root); }
  [[nodiscard]] const std::string& assetsRoot() const { return assetsRoot_; }

  void RegisterPrefab(std::string path, PrefabRef prefab);
  [[nodiscard]] PrefabRef LoadPrefab(std::string_view path) const;

  // A text asset by its path under the assets root ("layouts/Emma.txt"). Paths that
  // climb out of the root ("..") are refused.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
  // Full file path of an asset, or empty when the path is refused.
  [[nodiscard]] std::string AssetPath(std::string_view path) const;

 private:
  std::string assetsRoot_ = "assets";
  std::map<std::string, PrefabRef, std::less<>> prefabs_;
};

// Static facade over the current engine's resources.
class Resources {
 public:
  static PrefabRef Load(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace eng
