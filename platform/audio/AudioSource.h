#pragma once
// A sound source on a scene object. Plays its clip (Play, once or looping) and any
// number of one-shots on top (PlayOneShot, which leaves `clip` alone). Volume, mute and
// the listener's master volume apply to all of it at once. Hiding, disabling or
// removing the source stops everything it plays. Needs an AudioSystem for its engine;
// without one it stays silent and never plays.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace eng {

template <class C>
class Operations;

class AudioDevice;

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;         // read by Play
  bool playOnAwake = false;  // plays `clip` whenever the source is shown

  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1; applies to what plays now
  [[nodiscard]] bool mute() const { return mute_; }
  void SetMute(bool on);

  // Plays `clip` from its start, replacing what Play started before (one-shots go on).
  void Play();
  // Plays c once at volume x volumeScale, beside whatever else plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0F);
  // Stops the clip and every one-shot.
  void Stop();
  // True while the clip or a one-shot still sounds. A global pause (AudioListener)
  // freezes sounds without ending them: they still count as playing.
  [[nodiscard]] bool isPlaying() const;
  // One-shots still sounding (how many clicks a press gave, say).
  [[nodiscard]] int oneShotsPlaying() const;

  void Inspect(Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<AudioSource>& ops);
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] AudioDevice* Device() const;
  // False, with a warning, while the source is hidden, disabled or being removed.
  [[nodiscard]] bool CanPlay() const;
  [[nodiscard]] AudioDevice* DeviceToStartOn();
  [[nodiscard]] float Gain(float scale) const;

  float volume_ = 1.0F;
  bool mute_ = false;
  std::uint64_t deviceSerial_ = 0;  // the device the voices below belong to
  std::uint64_t mainVoice_ = 0;
  std::vector<std::pair<std::uint64_t, float>> oneShots_;  // voice, volume scale
};

}  // namespace eng
