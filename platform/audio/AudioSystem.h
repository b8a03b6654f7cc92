#pragma once
// The sound output of one engine, chosen at start-up:
//   Null   no sound at all; "playing" lasts the clip's length on the engine's real-time
//          clock (so the frame driver makes it exact) and stands still while paused.
//          Tests and headless runs use it.
//   Mixer  SDL_mixer on the SDL audio driver (SDL_AUDIODRIVER=dummy works without a
//          sound card). If it cannot open, the null back-end serves, with a warning.
// Create it after the engine and destroy it before; sources find it through their
// engine. A window's start-up puts the opening off (openLater): the system is there from
// the start, and its back-end opens at the first use of it or at Open(), whichever comes
// first (the host calls Open once the first frame shows).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace eng {

class AudioDevice;

enum class AudioBackend : std::uint8_t { Null, Mixer };

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine, AudioBackend wanted = AudioBackend::Null, bool openLater = false);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  [[nodiscard]] static AudioSystem* For(const Engine& engine);

  // Opens the back-end now, if it was put off and nothing has used it yet.
  void Open() const;
  // The back-end that actually runs (Null when the mixer could not open).
  [[nodiscard]] AudioBackend backend() const {
    Open();
    return backend_;
  }
  [[nodiscard]] AudioDevice& device() {
    Open();
    return *device_;
  }

  [[nodiscard]] float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);
  [[nodiscard]] bool paused() const { return paused_; }
  void SetPaused(bool paused);

 private:
  Engine& engine_;
  AudioBackend wanted_;
  mutable AudioBackend backend_ = AudioBackend::Null;
  mutable std::unique_ptr<AudioDevice> device_;  // null until opened
  float masterVolume_ = 1.0F;
  bool paused_ = false;
};

}  // namespace eng
