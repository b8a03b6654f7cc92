#pragma once
// A sound: read from a WAV or OGG (Vorbis or Opus) file, or made from samples in code.
// Clips are shared (std::shared_ptr) between the sources that play them; a clip may be
// freed while it plays (the sound stops).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Null, with a log line saying why, when the file is missing or not a sound we read.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // A sound under the current engine's assets folder ("sounds/click.wav"); paths that
  // climb out of it are refused.
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view assetPath);
  // Interleaved samples in -1..1 (channels 1 or 2, frequency in Hz). Null with a log
  // line for bad parameters.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
  // A sine tone, handy for tests and placeholder sounds.
  static std::shared_ptr<AudioClip> Tone(std::string name, float seconds, float hz = 440.0F, int frequency = 22050);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] float length() const { return length_; }  // seconds
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return frequency_; }
  [[nodiscard]] std::int64_t sampleFrames() const { return frames_; }
  // The file it came from; empty for clips made in code.
  [[nodiscard]] const std::string& path() const { return path_; }
  // The samples of a clip made in code; empty for file clips.
  [[nodiscard]] const std::vector<float>& samples() const { return samples_; }

  // What an output back-end keeps with the clip (its decoded sound), made on first play.
  struct BackendData {
    virtual ~BackendData() = default;
  };
  [[nodiscard]] BackendData* backendData() const { return backend_.get(); }
  void SetBackendData(std::unique_ptr<BackendData> data) const { backend_ = std::move(data); }

 private:
  AudioClip() = default;

  std::string name_;
  std::string path_;
  std::vector<float> samples_;
  float length_ = 0.0F;
  int channels_ = 1;
  int frequency_ = 44100;
  std::int64_t frames_ = 0;
  mutable std::unique_ptr<BackendData> backend_;
};

// Scene files name a sound by its name (the art's manifest name).
inline std::string AssetName(const AudioClip& c) { return c.name(); }

}  // namespace eng
