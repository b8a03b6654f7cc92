/*
 * Turns a sound's name into a clip through the store's manifest, and registers the audio component
 * type and a loader for clips. That loader goes through the same lookup and static cache as direct
 * callers, so both get the same clip object for one folder and name.
 */
#include "platform/audio/AudioTypes.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StringHash.h"

namespace eng {

std::shared_ptr<AudioClip> ManifestSound(const ResourceStore& store, std::string_view name) {
  // The clips read so far, by assets folder and name (missing ones too), for the run.
  using Clips = std::unordered_map<std::string, std::shared_ptr<AudioClip>, StringHash, std::equal_to<>>;
  static std::unordered_map<std::string, Clips, StringHash, std::equal_to<>> all;  // main thread only
  const std::string& root = store.assetsRoot();
  auto folder = all.find(root);
  if (folder == all.end()) folder = all.emplace(root, Clips{}).first;
  Clips& loaded = folder->second;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  const nlohmann::json& manifest = store.Manifest();
  // A manifest that isn't an object gives its own end iterator, so the next test fails and the
  // clip stays null.
  const auto sounds = manifest.is_object() ? manifest.find("sounds") : manifest.end();
  if (sounds != manifest.end() && sounds->is_object()) {
    auto rec = sounds->find(name);
    if (rec != sounds->end() && rec->is_object()) {
      auto file = rec->find("file");
      if (file != rec->end() && file->is_string()) {
        const auto& path = file->get_ref<const std::string&>();
        // A path with ".." anywhere in it, even "a..b.wav", is never loaded and leaves the clip
        // null.
        if (path.find("..") == std::string::npos) clip = AudioClip::Load(files::Join(root, path));
      }
    }
  }
  // Null is stored too, so a name that failed once stays null for that folder.
  loaded.emplace(std::string(name), clip);
  return clip;
}

void RegisterAudioTypes() {
  ComponentTypes::Add<AudioSource>();
  ResourceStore::SetAssetLoader(typeid(AudioClip), "sound",
                                [](const ResourceStore& r, std::string_view name) -> std::shared_ptr<const void> {
                                  return ManifestSound(r, name);
                                });
}

}  // namespace eng
