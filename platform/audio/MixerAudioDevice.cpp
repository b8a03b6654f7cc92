// The SDL_mixer back-end. SDL_mixer is one per process: the devices share it (opened
// by the first, closed by the last) and the table of which voice owns which channel.
// On the desktop the library is loaded when the first mixer opens, not with the game:
// it brings a dozen libraries of its own (MIDI synthesis, sound servers, GLib), which
// cost every start some 3 ms and 3 MB before the first frame, while the window's sound
// opens only after that frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 4096;  // voice ids keep the channel in their low 12 bits
// Tied to kMaxChannels: 2 to the 12th is 4096, so the highest channel, 4095, just fits. Change
// both together.
constexpr std::uint64_t kChannelBits = 12;

// The mixer's calls this back-end makes. The web build links the library in; the
// desktop's are looked up once in the library loaded at the first opening.
struct MixApi {
  int (*Init)(int) = nullptr;
  void (*Quit)() = nullptr;
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  int (*MasterVolume)(int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*HaltChannel)(int) = nullptr;
  void (*Pause)(int) = nullptr;
  void (*Resume)(int) = nullptr;
  int (*Playing)(int) = nullptr;
};
MixApi g_mix;

#if defined(__EMSCRIPTEN__)
bool LoadMixApi(std::string& /*error*/) {
  g_mix = {Mix_Init,         Mix_Quit,   Mix_OpenAudio,  Mix_CloseAudio, Mix_AllocateChannels,
           Mix_MasterVolume, Mix_Volume, Mix_LoadWAV_RW, Mix_FreeChunk,  Mix_PlayChannelTimed,
           Mix_HaltChannel,  Mix_Pause,  Mix_Resume,     Mix_Playing};
  return true;
}
#else
// Loaded once and kept for the rest of the process (its chunks may outlive a device).
bool LoadMixApi(std::string& error) {
  if (g_mix.Playing != nullptr) return true;
  void* lib = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    const char* why = ::dlerror();
    error = std::string("no SDL_mixer library: ") + (why != nullptr ? why : "?");
    return false;
  }
  MixApi api;
  bool found = true;
  auto find = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(::dlsym(lib, name));
    if (fn == nullptr) {
      error = std::string("SDL_mixer has no ") + name;
      found = false;
    }
  };
  find(api.Init, "Mix_Init");
  find(api.Quit, "Mix_Quit");
  find(api.OpenAudio, "Mix_OpenAudio");
  find(api.CloseAudio, "Mix_CloseAudio");
  find(api.AllocateChannels, "Mix_AllocateChannels");
  find(api.MasterVolume, "Mix_MasterVolume");
  find(api.Volume, "Mix_Volume");
  find(api.LoadWAV_RW, "Mix_LoadWAV_RW");
  find(api.FreeChunk, "Mix_FreeChunk");
  find(api.PlayChannelTimed, "Mix_PlayChannelTimed");
  find(api.HaltChannel, "Mix_HaltChannel");
  find(api.Pause, "Mix_Pause");
  find(api.Resume, "Mix_Resume");
  find(api.Playing, "Mix_Playing");
  if (!found) return false;  // the library stays loaded, unused
  g_mix = api;
  return true;
}
#endif

int g_openCount = 0;
std::uint64_t g_generation = 0;  // bumped at each open: decoded sounds belong to one
std::uint64_t g_nextVoice = 0;
// Indexed by channel, 0 for none, and resized together with SDL_mixer's channel count. An entry
// stays after its sound has ended, so ask Mix_Playing as well.
std::vector<std::uint64_t> g_channelVoice;  // voice now owning each channel

struct MixChunkData final : AudioClip::BackendData {
  ~MixChunkData() override {
    if (chunk != nullptr) g_mix.FreeChunk(chunk);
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

// Maps 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.5 gives 64.
int ToMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * MIX_MAX_VOLUME)); }

// A 16-bit PCM WAV image of samples made in code, which the mixer converts to its format.
std::vector<unsigned char> WavImage(const AudioClip& clip) {
  const auto& s = clip.samples();
  auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  // A 44-byte header, then two bytes a sample: 100 samples make 200 data bytes and a 244-byte
  // image.
  std::vector<unsigned char> w(44 + dataBytes);
  // Written byte by byte, lowest first, because WAV is little-endian whatever the host is.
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
  // The RIFF size leaves out its own 8 bytes of tag and size, so it is 44 - 8 = 36 plus the data.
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
    // Clamped before scaling, since a sample beyond 1 would overflow 16 bits and wrap into a loud
    // click. -1 becomes -32767, not -32768.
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
        g_mix.HaltChannel(static_cast<int>(ch));
        g_channelVoice[ch] = 0;
      }
    }
    if (paused_) g_mix.Resume(-1);
    if (--g_openCount == 0) {
      g_mix.HaltChannel(-1);
      g_mix.CloseAudio();
      g_mix.Quit();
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
    g_mix.Volume(ch, ToMix(gain));
    if (g_mix.PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
      Debug::LogWarning(Str("Audio: '", clip.name(), "' couldn't be played: ", SDL_GetError()));
      return 0;
    }
    if (paused_) g_mix.Pause(ch);
    std::uint64_t id = (++g_nextVoice << kChannelBits) | static_cast<std::uint64_t>(ch);
    g_channelVoice[static_cast<std::size_t>(ch)] = id;
    mine_.push_back(id);
    return id;
  }

  void Stop(std::uint64_t voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      g_mix.HaltChannel(ch);
      g_channelVoice[static_cast<std::size_t>(ch)] = 0;
    }
  }

  [[nodiscard]] bool IsPlaying(std::uint64_t voice) const override {
    int ch = ChannelOf(voice);
    return ch >= 0 && g_mix.Playing(ch) != 0;  // paused channels count as playing
  }

  void SetGain(std::uint64_t voice, float gain) override {
    if (int ch = ChannelOf(voice); ch >= 0) g_mix.Volume(ch, ToMix(gain));
  }

  void SetMasterVolume(float v) override { g_mix.MasterVolume(ToMix(v)); }

  void SetPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    for (std::size_t ch = 0; ch < g_channelVoice.size(); ++ch) {
      if (!Owns(g_channelVoice[ch])) continue;
      if (paused) {
        g_mix.Pause(static_cast<int>(ch));
      } else {
        g_mix.Resume(static_cast<int>(ch));
      }
    }
  }

 private:
  // Takes the channel from the low bits, then compares the whole id with the channel's present
  // owner. Once voice 6 has taken channel 3 (id 24579), the old id 20483 gives -1, so a late Stop
  // or SetGain can't touch the newer sound.
  [[nodiscard]] static int ChannelOf(std::uint64_t voice) {
    if (voice == 0) return -1;
    auto ch = static_cast<std::size_t>(voice & ((1ULL << kChannelBits) - 1));
    return ch < g_channelVoice.size() && g_channelVoice[ch] == voice ? static_cast<int>(ch) : -1;
  }
  [[nodiscard]] bool Owns(std::uint64_t voice) const {
    return voice != 0 && std::find(mine_.begin(), mine_.end(), voice) != mine_.end();
  }

  int FreeChannel() {
    std::erase_if(mine_, [](std::uint64_t v) { return ChannelOf(v) < 0 || !g_mix.Playing(ChannelOf(v)); });
    int n = g_mix.AllocateChannels(-1);
    for (int i = 0; i < n; ++i) {
      if (g_mix.Playing(i) == 0) return i;
    }
    if (n >= kMaxChannels) return -1;
    int grown = std::min(kMaxChannels, n * 2);
    g_mix.AllocateChannels(grown);
    g_channelVoice.resize(static_cast<std::size_t>(grown), 0);
    return n;
  }

  static Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto* data = dynamic_cast<MixChunkData*>(clip.backendData());
    if (data != nullptr && data->generation == g_generation) return data->chunk;
    auto fresh = std::make_unique<MixChunkData>();
    fresh->generation = g_generation;
    if (!clip.path().empty()) {
      fresh->chunk = g_mix.LoadWAV_RW(SDL_RWFromFile(clip.path().c_str(), "rb"), 1);
    } else {
      std::vector<unsigned char> image = WavImage(clip);
      fresh->chunk = g_mix.LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }
    if (fresh->chunk == nullptr) {
      Debug::LogError(Str("Audio: '", clip.name(), "' couldn't be decoded: ", SDL_GetError()));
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
    if (!LoadMixApi(error)) return nullptr;
    // Without a sound card the ALSA library writes a screenful of its own errors to
    // standard error while SDL looks for a device; the caller says in one line that the
    // game goes on silently, so they are held back while the device opens.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    g_mix.Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // missing decoders only refuse those files later
    if (g_mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = SDL_GetError();
      g_mix.Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    g_mix.AllocateChannels(kInitialChannels);
    g_channelVoice.assign(kInitialChannels, 0);
    g_mix.MasterVolume(MIX_MAX_VOLUME);
    ++g_generation;
  }
  ++g_openCount;
  return std::make_unique<MixerAudioDevice>();
}

}  // namespace eng
