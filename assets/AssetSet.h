#pragma once
// Collects every generated sprite and sound, writes them under the asset folder and
// describes them in manifest.json, which the game reads to build its scenes.

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/Raster.h"

namespace art {

struct SpriteRec {
  std::string file;  // relative to the asset folder
  int w = 0, h = 0;
  Vec2 pivot;  // 0..1 of the size, origin bottom-left
  std::shared_ptr<const Canvas> image;
};

struct SoundRec {
  std::string file;
  float seconds = 0;
  bool loop = false;
};

class AssetSet {
 public:
  explicit AssetSet(std::string root) : root_(std::move(root)) {}
  ~AssetSet();
  AssetSet(const AssetSet&) = delete;
  AssetSet& operator=(const AssetSet&) = delete;

  // Stores the sprite as <folder>/<name>.png; `pivotPx` in pixels from the bottom-left.
  void AddSprite(const std::string& folder, const std::string& name, Canvas image, Vec2 pivotPx);
  // The same with the pivot in the image's middle.
  void AddCentredSprite(const std::string& folder, const std::string& name, Canvas image);
  void AddSound(const std::string& name, const std::vector<float>& samples, int rate, bool loop);

  const std::map<std::string, SpriteRec>& Sprites() const { return sprites_; }
  const SpriteRec& Sprite(const std::string& name) const;
  nlohmann::json& Manifest() { return extra_; }  // keys beside "sprites" and "sounds"
  const nlohmann::json& Manifest() const { return extra_; }
  // Waits for every sprite file, then writes manifest.json. Sprites are encoded and
  // written on a few worker threads while drawing goes on; a failed write throws here.
  void WriteManifest();
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  std::map<std::string, SpriteRec> sprites_;
  std::map<std::string, SoundRec> sounds_;
  nlohmann::json extra_ = nlohmann::json::object();
  std::deque<std::future<void>> writes_;  // sprite files being encoded, oldest first
  void Flush();
};

}  // namespace art
