#pragma once
// The output back-end behind AudioSystem (internal to platform/audio). A voice is one
// sound being played; its id is never reused by the same device.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace eng {

class Engine;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Identifies the device, so that sources drop voices of a device gone since.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  // Starts a voice at gain 0..1 (before the master volume); 0 when it cannot play.
  virtual std::uint64_t Start(const AudioClip& clip, float gain, bool loop) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
  [[nodiscard]] virtual bool IsPlaying(std::uint64_t voice) const = 0;
  virtual void SetGain(std::uint64_t voice, float gain) = 0;
  virtual void SetMasterVolume(float v) = 0;
  virtual void SetPaused(bool paused) = 0;

  static std::unique_ptr<AudioDevice> MakeNull(Engine& engine);
  // Null (with error set) when SDL_mixer cannot open.
  static std::unique_ptr<AudioDevice> MakeMixer(std::string& error);
  // How many mixer devices are open now (SDL_mixer runs while any is).
  static int OpenMixers();

 protected:
  AudioDevice();

 private:
  std::uint64_t serial_;
};

}  // namespace eng
