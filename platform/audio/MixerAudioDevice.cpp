// The SDL_mixer back-end. SDL_mixer is one per process: the devices share it (opened
// by the first, closed by the last) and the table of which voice owns which channel.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 4096;  // voice ids keep the channel in their low 12 bits
constexpr std::uint64_t kChannelBits = 12;

int g_openCount = 0;
std::uint64_t g_generation = 0;  // bumped at each open: decoded sounds belong to one
std::uint64_t g_nextVoice = 0;
std::vector<std::uint64_t> g_channelVoice;  // voice now owning each channel

struct MixChunkData final : AudioClip::BackendData {
  ~MixChunkData() override {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_Chunk* chunk = nullptr;
  std::uint64_t generation = 0;
};

// Standard error goes to /dev/null while this lives (the process's, so at start-up only,
// before other threads write there).
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

int ToMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * MIX_MAX_VOLUME)); }

// A 16-bit PCM WAV image of samples made in code, which the mixer converts to its format.
std::vector<unsigned char> WavImage(const AudioClip& clip) {
  const auto& s = clip.samples();
  auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  std::vector<unsigned char> w(44 + dataBytes);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      w[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8U * static_cast<unsigned>(i)));
  };
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    w[at] = static_cast<unsigned char>(v);
    w[at + 1] = static_cast<unsigned char>(v >> 8U);
  };
  auto ch = static_cast<std::uint32_t>(clip.channels());
  auto rate = static_cast<std::uint32_t>(clip.frequency());
  std::memcpy(w.data(), "RIFF", 4);
  put32(4, 36 + dataBytes);
  std::memcpy(w.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, ch);
  put32(24, rate);
  put32(28, rate * ch * 2);
  put16(32, ch * 2);
  put16(34, 16);
  std::memcpy(w.data() + 36, "data", 4);
  put32(40, dataBytes);
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0F, 1.0F) * 32767.0F));
    put16(44 + i * 2, static_cast<std::uint16_t>(v));
  }
  return w;
}

class MixerAudioDevice final : public AudioDevice {
 public:
  ~MixerAudioDevice() override {
    for (std::size_t ch = 0; ch < g_channelVoice.size(); ++ch) {
      if (Owns(g_channelVoice[ch])) {
        Mix_HaltChannel(static_cast<int>(ch));
        g_channelVoice[ch] = 0;
      }
    }
    if (paused_) Mix_Resume(-1);
    if (--g_openCount == 0) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      g_channelVoice.clear();
    }
  }

  std::uint64_t Start(const AudioClip& clip, float gain, bool loop) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return 0;
    int ch = FreeChannel();
    if (ch < 0) {
      Debug::LogWarning(Str("Audio: all ", kMaxChannels, " channels are busy; '", clip.name(), "' is not played"));
      return 0;
    }
    Mix_Volume(ch, ToMix(gain));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      Debug::LogWarning(Str("Audio: '", clip.name(), "' couldn't be played: ", Mix_GetError()));
      return 0;
    }
    if (paused_) Mix_Pause(ch);
    std::uint64_t id = (++g_nextVoice << kChannelBits) | static_cast<std::uint64_t>(ch);
    g_channelVoice[static_cast<std::size_t>(ch)] = id;
    mine_.push_back(id);
    return id;
  }

  void Stop(std::uint64_t voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      g_channelVoice[static_cast<std::size_t>(ch)] = 0;
    }
  }

  [[nodiscard]] bool IsPlaying(std::uint64_t voice) const override {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;  // paused channels count as playing
  }

  void SetGain(std::uint64_t voice, float gain) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMix(gain));
  }

  void SetMasterVolume(float v) override { Mix_MasterVolume(ToMix(v)); }

  void SetPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    for (std::size_t ch = 0; ch < g_channelVoice.size(); ++ch) {
      if (!Owns(g_channelVoice[ch])) continue;
      if (paused) {
        Mix_Pause(static_cast<int>(ch));
      } else {
        Mix_Resume(static_cast<int>(ch));
      }
    }
  }

 private:
  [[nodiscard]] static int ChannelOf(std::uint64_t voice) {
    if (voice == 0) return -1;
    auto ch = static_cast<std::size_t>(voice & ((1ULL << kChannelBits) - 1));
    return ch < g_channelVoice.size() && g_channelVoice[ch] == voice ? static_cast<int>(ch) : -1;
  }
  [[nodiscard]] bool Owns(std::uint64_t voice) const {
    return voice != 0 && std::find(mine_.begin(), mine_.end(), voice) != mine_.end();
  }

  int FreeChannel() {
    std::erase_if(mine_, [](std::uint64_t v) { return ChannelOf(v) < 0 || !Mix_Playing(ChannelOf(v)); });
    int n = Mix_AllocateChannels(-1);
    for (int i = 0; i < n; ++i) {
      if (Mix_Playing(i) == 0) return i;
    }
    if (n >= kMaxChannels) return -1;
    int grown = std::min(kMaxChannels, n * 2);
    Mix_AllocateChannels(grown);
    g_channelVoice.resize(static_cast<std::size_t>(grown), 0);
    return n;
  }

  static Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto* data = dynamic_cast<MixChunkData*>(clip.backendData());
    if (data != nullptr && data->generation == g_generation) return data->chunk;
    auto fresh = std::make_unique<MixChunkData>();
    fresh->generation = g_generation;
    if (!clip.path().empty()) {
      fresh->chunk = Mix_LoadWAV(clip.path().c_str());
    } else {
      std::vector<unsigned char> image = WavImage(clip);
      fresh->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }
    if (fresh->chunk == nullptr) {
      Debug::LogError(Str("Audio: '", clip.name(), "' couldn't be decoded: ", Mix_GetError()));
    }
    Mix_Chunk* chunk = fresh->chunk;
    clip.SetBackendData(std::move(fresh));  // a failure is remembered too: one log line
    return chunk;
  }

  std::vector<std::uint64_t> mine_;  // voices this device started (some may be over)
  bool paused_ = false;
};

}  // namespace

int AudioDevice::OpenMixers() { return g_openCount; }

std::unique_ptr<AudioDevice> AudioDevice::MakeMixer(std::string& error) {
  if (g_openCount == 0) {
    // Without a sound card the ALSA library writes a screenful of its own errors to
    // standard error while SDL looks for a device; the caller says in one line that the
    // game goes on silently, so they are held back while the device opens.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // missing decoders only refuse those files later
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    Mix_AllocateChannels(kInitialChannels);
    g_channelVoice.assign(kInitialChannels, 0);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    ++g_generation;
  }
  ++g_openCount;
  return std::make_unique<MixerAudioDevice>();
}

}  // namespace eng
