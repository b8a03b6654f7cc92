/*
 * Keeps a process-wide list from engine to sound system and opens the output device on first use.
 * Volume and pause go through device(), so setting either opens a back-end that was put off.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {
struct RegistryEntry {
  const Engine* engine;
  AudioSystem* system;
};
std::vector<RegistryEntry>& Registry() {
  static std::vector<RegistryEntry> r;
  return r;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackend wanted, bool openLater) : engine_(engine), wanted_(wanted) {
  if (!openLater) Open();
  auto& reg = Registry();
  // A newer system for the same engine replaces the older entry, so For finds one at most.
  std::erase_if(reg, [&](const RegistryEntry& r) { return r.engine == &engine_; });
  reg.push_back({&engine_, this});
}

void AudioSystem::Open() const {
  if (device_) return;
  if (wanted_ == AudioBackend::Mixer) {
    std::string error;
    device_ = AudioDevice::MakeMixer(error);
    if (device_) {
      backend_ = AudioBackend::Mixer;
    } else {
      Debug::LogWarning(Str("Audio: the mixer couldn't open (", error, "); sound is off"));
    }
  }
  // Also reached after a mixer failure; backend_ then still has its initial Null.
  if (!device_) device_ = AudioDevice::MakeNull(engine_);
}

AudioSystem::~AudioSystem() {
  // Matching by system rather than engine keeps a newer system's entry when a replaced one is
  // destroyed.
  std::erase_if(Registry(), [&](const RegistryEntry& r) { return r.system == this; });
}

AudioSystem* AudioSystem::For(const Engine& engine) {
  for (const RegistryEntry& r : Registry()) {
    if (r.engine == &engine) return r.system;
  }
  return nullptr;
}

void AudioSystem::SetMasterVolume(float v) {
  masterVolume_ = std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : 1.0F;
  device().SetMasterVolume(masterVolume_);
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  device().SetPaused(paused);
}

}  // namespace eng
