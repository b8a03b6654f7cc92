#include "scenes/Art.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

Art& Art::Of(const std::string& assetsRoot) {
  static std::map<std::string, std::unique_ptr<Art>, std::less<>> all;
  auto it = all.find(assetsRoot);
  if (it == all.end()) it = all.emplace(assetsRoot, std::unique_ptr<Art>(new Art(assetsRoot))).first;
  return *it->second;
}

Art::Art(std::string root) : root_(std::move(root)) {
  const std::string path = eng::files::Join(root_, "manifest.json");
  auto text = eng::files::ReadAll(path);
  if (!text) {
    error_ = "no " + path + " (the build writes it: cmake --build build --target game_assets)";
    return;
  }
  manifest_ = nlohmann::json::parse(*text, nullptr, false);
  if (manifest_.is_discarded() || !manifest_.is_object() || !manifest_.contains("sprites")) {
    error_ = path + " is not a sprite manifest";
    manifest_ = nlohmann::json::object();
    return;
  }
  ok_ = true;
}

bool Art::HasSprite(std::string_view name) const { return ok_ && manifest_["sprites"].contains(std::string(name)); }

eng::SpriteRef Art::Sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  eng::SpriteRef sprite;
  if (HasSprite(name)) {
    const auto& rec = manifest_["sprites"][std::string(name)];
    eng::TextureRef tex = eng::LoadTexture(eng::files::Join(root_, rec.value("file", std::string())));
    if (tex) {
      const auto pivot = rec.value("pivot", std::vector<float>{0.5F, 0.5F});
      const float ppu = rec.value("pixelsPerUnit", 100.0F);
      sprite = eng::sprites::Create(std::move(tex), {}, {pivot.at(0), pivot.at(1)}, ppu, std::string(name));
    }
  }
  if (!sprite) {
    eng::Debug::LogError(eng::Str("Art: no sprite \"", name, "\" in ", root_));
    sprite = eng::sprites::Solid(std::string(name), 16, 16, {255, 0, 255, 255});
  }
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

std::vector<eng::SpriteRef> Art::LockTable(int curl) {
  std::vector<eng::SpriteRef> out;
  if (!ok_) return out;
  const auto& tables = manifest_["hairLocks"]["tables"];
  if (curl < 0 || curl >= static_cast<int>(tables.size())) return out;
  for (const auto& name : tables[static_cast<std::size_t>(curl)]) out.push_back(Sprite(name.get<std::string>()));
  return out;
}

int Art::TableEntry(int colour, int position) const {
  if (!ok_) return 0;
  const auto& rows = manifest_["hairLocks"]["colourRows"];
  if (colour < 0 || colour >= static_cast<int>(rows.size())) return 0;
  return 3 * rows[static_cast<std::size_t>(colour)].get<int>() + position;
}
