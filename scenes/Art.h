#pragma once
// The game's generated art, by the names of the assets folder's manifest.json
// (assets/README.md), as the salon level's character parts use it: sprites with their
// pivots, the hair lock sprite tables, the characters' art. Files are read on first use
// and kept for the run, so a scene loaded again costs nothing.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

class Art {
 public:
  // The art of an assets folder; one per folder for the whole run.
  static Art& Of(const std::string& assetsRoot);
  // Drops, in every folder's art, the sprites that nothing uses any more (a scene
  // change): the next scene's art is read when asked for, not kept from the last one.
  static void ForgetUnused();

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const nlohmann::json& manifest() const { return manifest_; }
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
  explicit Art(std::string root);

  std::string root_;
  bool ok_ = false;
  std::string error_;
  nlohmann::json manifest_;
  std::map<std::string, eng::SpriteRef, std::less<>> sprites_;
};
