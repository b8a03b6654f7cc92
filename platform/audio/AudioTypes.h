#pragma once
// What scene files may use of the sound layer: AudioSource, and sounds by name from the
// assets folder's manifest.json ({"sounds": {"name": {"file": "sounds/x.wav", "loop": false}}}),
// as the resource store has read it; each sound is read once per folder and kept for the run.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace eng {

class ResourceStore;

// Safe to call again.
void RegisterAudioTypes();

// A sound of the store's manifest by name; null when it is missing.
std::shared_ptr<AudioClip> ManifestSound(const ResourceStore& store, std::string_view name);

}  // namespace eng
