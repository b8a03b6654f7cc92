#pragma once
// What scene files may use of the sound layer: AudioSource, and sounds by name from the
// assets folder's manifest.json ({"sounds": {"name": {"file": "sounds/x.wav", "loop": false}}}),
// read once per folder and kept for the run.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace eng {

// Safe to call again.
void RegisterAudioTypes();

// A sound of an assets folder's manifest by name; null when it is missing.
std::shared_ptr<AudioClip> ManifestSound(const std::string& assetsRoot, std::string_view name);

}  // namespace eng
