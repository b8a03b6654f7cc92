#include "platform/audio/AudioTypes.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StringHash.h"

namespace eng {
namespace {

struct ManifestSounds {
  nlohmann::json sounds;  // null: no manifest
  std::unordered_map<std::string, std::shared_ptr<AudioClip>, StringHash, std::equal_to<>> loaded;
};

}  // namespace

std::shared_ptr<AudioClip> ManifestSound(const std::string& assetsRoot, std::string_view name) {
  static std::unordered_map<std::string, ManifestSounds, StringHash, std::equal_to<>> all;  // main thread only
  auto found = all.find(assetsRoot);
  if (found == all.end()) {
    ManifestSounds s;
    if (auto text = files::ReadAll(files::Join(assetsRoot, "manifest.json"))) {
      nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
      if (manifest.is_object() && manifest.contains("sounds") && manifest["sounds"].is_object())
        s.sounds = std::move(manifest["sounds"]);
    }
    found = all.emplace(assetsRoot, std::move(s)).first;
  }
  ManifestSounds& s = found->second;
  if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (s.sounds.is_object()) {
    auto rec = s.sounds.find(name);
    if (rec != s.sounds.end() && rec->is_object() && rec->contains("file") && (*rec)["file"].is_string()) {
      const std::string file = (*rec)["file"].get<std::string>();
      if (file.find("..") == std::string::npos) clip = AudioClip::Load(files::Join(assetsRoot, file));
    }
  }
  s.loaded.emplace(std::string(name), clip);
  return clip;
}

void RegisterAudioTypes() {
  ComponentTypes::Add<AudioSource>();
  ResourceStore::SetAssetLoader(typeid(AudioClip), "sound",
                                [](const ResourceStore& r, std::string_view name) -> std::shared_ptr<const void> {
                                  return ManifestSound(r.assetsRoot(), name);
                                });
}

}  // namespace eng
