#pragma once
// The game's generated art, by the names of the assets folder's manifest.json
// (assets/README.md), as the salon level's character parts use it: sprites with their
// pivots, the hair lock sprite tables, the characters' art. The manifest and the sprites
// are the engine's resource store's (read once, sprites let go of when no scene uses
// them); an Art is a checked view of them for one scene build.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace eng {
class ResourceStore;
}

class Art {
 public:
  // The art of an engine's resource store, its manifest checked for what the level
  // reads; lives while the store does.
  static Art Of(eng::ResourceStore& resources);

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  // The store's manifest; read only when ok().
  [[nodiscard]] const nlohmann::json& manifest() const;
  [[nodiscard]] const std::string& root() const { return root_; }

  // A sprite by manifest name; a small magenta square (and one error line) when the
  // manifest or the file lacks it, so a missing asset shows instead of crashing.
  eng::SpriteRef Sprite(std::string_view name);
  [[nodiscard]] bool HasSprite(std::string_view name) const;
  // The 24 lock sprites of curl variant `curl`, in table order.
  std::vector<eng::SpriteRef> LockTable(int curl);
  // Sprite-table entry of a colour number and position variant.
  [[nodiscard]] int TableEntry(int colour, int position) const;

 private:
  explicit Art(eng::ResourceStore& resources);

  eng::ResourceStore* resources_;
  std::string root_;
  bool ok_ = false;
  std::string error_;
};
