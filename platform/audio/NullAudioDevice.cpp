// The silent back-end: a voice "plays" for its clip's length on the engine's real-time
// clock, less the time spent in the global pause.
#include <algorithm>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"

namespace eng {
namespace {
// Starts at 1, so the 0 a new AudioSource holds matches no device.
std::uint64_t g_nextDeviceSerial = 1;
}  // namespace

AudioDevice::AudioDevice() : serial_(g_nextDeviceSerial++) {}

namespace {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(Engine& engine) : engine_(engine) {}

  std::uint64_t Start(const AudioClip& clip, float /*gain*/, bool loop) override {
    // Finished voices are cleared out here, so the list doesn't grow with each sound.
    std::erase_if(voices_, [&](const Voice& v) { return !Playing(v); });
    // Stores the pause total so far, so that pauses before the start don't lengthen this voice.
    voices_.push_back({++nextVoice_, clip.length(), Now(), PausedTotal(), loop});
    return nextVoice_;
  }
  void Stop(std::uint64_t voice) override {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
  }
  [[nodiscard]] bool IsPlaying(std::uint64_t voice) const override {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it != voices_.end() && Playing(*it);
  }
  void SetGain(std::uint64_t /*voice*/, float /*gain*/) override {}
  void SetMasterVolume(float /*v*/) override {}
  void SetPaused(bool paused) override {
    // A repeated pause must not reset pauseBegan_, or the time already paused would be lost.
    if (paused == paused_) return;
    if (paused) {
      pauseBegan_ = Now();
    } else {
      pausedBefore_ += Now() - pauseBegan_;
    }
    paused_ = paused;
  }

 private:
  struct Voice {
    std::uint64_t id;
    double length;
    double started;
    double pausedAtStart;
    bool loop;
  };
  [[nodiscard]] double Now() const { return engine_.time().unscaledTime; }
  [[nodiscard]] double PausedTotal() const { return pausedBefore_ + (paused_ ? Now() - pauseBegan_ : 0.0); }
  [[nodiscard]] bool Playing(const Voice& v) const {
    // A loop lasts until stopped, but an empty clip never counts as playing.
    if (v.loop) return v.length > 0.0;
    // Time since the start less the pauses since then. A 2 s voice started at 10 and paused from
    // 11 to 14 has 4.5 - 3 = 1.5 s heard at 14.5, and ends at 15.
    double heard = (Now() - v.started) - (PausedTotal() - v.pausedAtStart);
    // Without the slack, a rounding error could keep a voice going one frame too long.
    return heard < v.length - 1e-6;  // the clock sums float frame times
  }

  Engine& engine_;
  std::vector<Voice> voices_;
  std::uint64_t nextVoice_ = 0;
  bool paused_ = false;
  double pauseBegan_ = 0.0;
  double pausedBefore_ = 0.0;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::MakeNull(Engine& engine) { return std::make_unique<NullAudioDevice>(engine); }

}  // namespace eng
