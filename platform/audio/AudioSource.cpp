/*
 * Turns play, stop and volume requests into voices on the engine's current device. A voice id
 * counts only together with deviceSerial_: the starting methods adopt a new device and forget the
 * old ids, while the others compare serials first and leave a different device's voices alone. Id
 * 0 stands for no voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"

namespace eng {

AudioDevice* AudioSource::Device() const {
  AudioSystem* s = AudioSystem::For(gameObject().engine());
  return s != nullptr ? &s->device() : nullptr;
}

// Mute gives zero without touching volume_, so unmuting brings the old level back. Volume 0.5 with
// scale 0.4 gives 0.2; a negative scale counts as 0.
float AudioSource::Gain(float scale) const { return mute_ ? 0.0F : volume_ * std::max(scale, 0.0F); }

void AudioSource::SetVolume(float v) {
  // NaN or infinity keeps the previous volume, since clamp alone would let NaN through.
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0F, 1.0F) : volume_;
  AudioDevice* d = Device();
  if (d == nullptr || d->serial() != deviceSerial_) return;
  if (mainVoice_ != 0) d->SetGain(mainVoice_, Gain(1.0F));
  for (const auto& [voice, scale] : oneShots_) d->SetGain(voice, Gain(scale));
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  // Setting the volume to itself stores nothing new but sends the changed gain to the voices
  // already running.
  SetVolume(volume_);
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled() && !IsBeingRemoved()) return true;
  Debug::LogWarning(Str("AudioSource on '", name(), "' is hidden or disabled and can't play"));
  return false;
}

AudioDevice* AudioSource::DeviceToStartOn() {
  AudioDevice* d = Device();
  // Voices started on an earlier device (audio was reopened) are gone with it.
  if (d != nullptr && d->serial() != deviceSerial_) {
    deviceSerial_ = d->serial();
    mainVoice_ = 0;
    oneShots_.clear();
  }
  return d;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  if (!clip) {
    Debug::LogWarning(Str("AudioSource on '", name(), "' has no clip to play"));
    return;
  }
  AudioDevice* d = DeviceToStartOn();
  if (d == nullptr) return;
  if (mainVoice_ != 0) d->Stop(mainVoice_);
  // A result of 0 leaves the source without a main voice. The clip and loop are read at this
  // moment, so changing them later takes effect at the next Play.
  mainVoice_ = d->Start(*clip, Gain(1.0F), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!CanPlay()) return;
  if (!c) {
    Debug::LogWarning(Str("PlayOneShot on '", name(), "' was given no clip"));
    return;
  }
  AudioDevice* d = DeviceToStartOn();
  if (d == nullptr) return;
  // Ended voices are pruned before each new one-shot, so the list does not grow with every click.
  // Between prunings it may hold finished ones, which is why the queries ask IsPlaying.
  std::erase_if(oneShots_, [&](const auto& v) { return !d->IsPlaying(v.first); });
  if (std::uint64_t voice = d->Start(*c, Gain(volumeScale), false); voice != 0)
    oneShots_.emplace_back(voice, volumeScale);
}

void AudioSource::Stop() {
  AudioDevice* d = Device();
  if (d != nullptr && d->serial() == deviceSerial_) {
    if (mainVoice_ != 0) d->Stop(mainVoice_);
    for (const auto& v : oneShots_) d->Stop(v.first);
  }
  // Cleared even when the device is gone or replaced, because the old ids are then of no use.
  mainVoice_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = Device();
  if (d == nullptr || d->serial() != deviceSerial_) return false;
  if (mainVoice_ != 0 && d->IsPlaying(mainVoice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& v) { return d->IsPlaying(v.first); });
}

int AudioSource::oneShotsPlaying() const {
  AudioDevice* d = Device();
  if (d == nullptr || d->serial() != deviceSerial_) return 0;
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const auto& v) { return d->IsPlaying(v.first); }));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Inspect(Inspector& out) {
  out("clip", clip)("loop", loop)("playOnAwake", playOnAwake);
  out.Property(
      "volume", [this] { return volume_; }, [this](float v) { SetVolume(v); });
  out.Property(
      "mute", [this] { return mute_; }, [this](bool on) { SetMute(on); });
}

void AudioSource::Operations(eng::Operations<AudioSource>& ops) {
  ops("Play", &AudioSource::Play)("Stop", &AudioSource::Stop);
}

}  // namespace eng
