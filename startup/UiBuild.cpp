#include "startup/UiBuild.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

namespace uibuild {

namespace {
eng::ui::RectTransform& RectOf(eng::GameObject& go) {
  if (auto* r = go.GetComponent<eng::ui::RectTransform>()) return *r;
  return go.AddComponent<eng::ui::RectTransform>();
}
}  // namespace

eng::GameObject& Stretched(eng::GameObject& parent, const std::string& name) {
  eng::GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  RectOf(go).Stretch();
  return go;
}

eng::GameObject& Centered(eng::GameObject& parent, const std::string& name, eng::Vec2 size, eng::Vec2 offset) {
  eng::GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  auto& rect = RectOf(go);
  rect.sizeDelta = size;
  rect.anchoredPosition = offset;
  return go;
}

eng::ui::Image& Fill(eng::GameObject& go, eng::Color color) {
  auto& img = go.AddComponent<eng::ui::Image>();
  img.color = color;
  return img;
}

namespace {
// Main thread only. Keyed by assets folder and name; a missing sprite is remembered too,
// and each folder's manifest is read once.
std::map<std::string, eng::SpriteRef>& ArtCache() {
  static std::map<std::string, eng::SpriteRef> cache;
  return cache;
}
}  // namespace

void ForgetUnusedArt() {
  std::erase_if(ArtCache(), [](const auto& e) { return eng::sprites::UnusedArt(e.second); });
}

eng::SpriteRef ArtSprite(const eng::GameObject& any, const std::string& name) {
  const eng::ResourceStore& resources = any.engine().resources();
  std::map<std::string, eng::SpriteRef>& cache = ArtCache();
  static std::map<std::string, nlohmann::json> manifests;
  std::string key = resources.assetsRoot() + "|" + name;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto found = manifests.find(resources.assetsRoot());
  if (found == manifests.end()) {
    auto text = resources.LoadText("manifest.json");
    found =
        manifests.emplace(resources.assetsRoot(), text ? nlohmann::json::parse(*text, nullptr, false) : nullptr).first;
  }
  const nlohmann::json& manifest = found->second;
  eng::SpriteRef sprite;
  if (manifest.is_object() && manifest.contains("sprites") && manifest["sprites"].contains(name) &&
      manifest["sprites"][name].contains("file") && manifest["sprites"][name]["file"].is_string()) {
    std::string path = resources.AssetPath(manifest["sprites"][name]["file"].get<std::string>());
    if (!path.empty()) sprite = eng::sprites::LoadArt(path);
  }
  if (!sprite) eng::Debug::LogWarning("UI art \"" + name + "\" not found; drawing a plain panel");
  cache[key] = sprite;
  return sprite;
}

eng::ui::Image& ArtImage(eng::GameObject& go, const std::string& sprite, eng::Color fallback) {
  auto& img = go.AddComponent<eng::ui::Image>();
  img.sprite = ArtSprite(go, sprite);
  img.color = img.sprite ? eng::Color::White() : fallback;
  return img;
}

eng::ui::Text& Label(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color) {
  auto& t = go.AddComponent<eng::ui::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = eng::ui::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

}  // namespace uibuild
