// Audio: clips from files and samples, sources on the null back-end (playing follows
// the clip's length on the real-time clock and the global pause), one-shots, the
// listener, and the SDL_mixer back-end on SDL's dummy driver.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using eng::AudioClip;
using eng::AudioListener;
using eng::AudioSource;

namespace {

using Bytes = std::vector<unsigned char>;

// Put(b, 44100, 2) appends 44 AC. The test on i also avoids a shift by 64 bits or more, which is
// undefined, so long runs of zeros can be written in one call.
void Put(Bytes& b, std::uint64_t v, int n) {  // little-endian; bytes past 8 are zero
  for (int i = 0; i < n; ++i) b.push_back(i < 8 ? static_cast<unsigned char>(v >> (8 * i)) : 0);
}
// Appends the characters without the terminating zero, as the four-letter chunk tags need.
void Put(Bytes& b, const char* s) {
  for (; *s != 0; ++s) b.push_back(static_cast<unsigned char>(*s));
}

// A 16-bit PCM WAV of `frames` silent frames.
Bytes Wav(int channels, int rate, int frames, bool withData = true) {
  Bytes b;
  // Two bytes per sample: 4000 mono frames make 8000 bytes, which at 8000 Hz is 0.5 s.
  std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
  Put(b, "RIFF");
  // The RIFF size counts what follows its first 8 bytes: 4 for WAVE, 24 for the format chunk, 8
  // for the data header, then the samples.
  Put(b, 36 + data, 4);
  Put(b, "WAVEfmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, static_cast<std::uint64_t>(channels), 2);
  Put(b, static_cast<std::uint64_t>(rate), 4);
  // Bytes per second, then bytes per frame on the next line: mono at 8000 Hz gives 16000 and 2.
  Put(b, static_cast<std::uint64_t>(rate) * channels * 2, 4);
  Put(b, static_cast<std::uint64_t>(channels) * 2, 2);
  Put(b, 16, 2);
  // Ends the file after the format chunk, for the case where a reader finds no data chunk.
  if (!withData) return b;
  Put(b, "data");
  Put(b, data, 4);
  b.insert(b.end(), data, 0);
  return b;
}

// One Ogg page with a single packet.
void OggPage(Bytes& b, std::uint64_t granule, std::uint32_t seq, const Bytes& packet) {
  Put(b, "OggS");
  Put(b, 0, 1);
  // Flags: 2 marks the first page of a stream, 4 the end of it. Every page after the first gets
  // the 4 here.
  Put(b, seq == 0 ? 2 : 4, 1);
  Put(b, granule, 8);
  // The stream's serial number, the same on every page so that they belong together.
  Put(b, 0x5A1, 4);
  Put(b, seq, 4);
  Put(b, 0, 4);  // checksum: not read
  // One segment whose length is a single byte. The packet must stay under 255 bytes, because 255
  // would mean that it continues in another segment.
  Put(b, 1, 1);
  Put(b, packet.size(), 1);
  b.insert(b.end(), packet.begin(), packet.end());
}

// The stream headers and a last page whose position ends the sound.
Bytes Ogg(bool opus, int channels, std::uint64_t lastGranule) {
  Bytes head;
  if (opus) {
    Put(head, "OpusHead");
    Put(head, 1, 1);
    Put(head, static_cast<std::uint64_t>(channels), 1);
    // Opus positions count these lead-in samples too, so a sound of n samples ends at n + 312; the
    // clip length test adds 312 for this reason.
    Put(head, 312, 2);  // pre-skip
    Put(head, 48000, 4);
    Put(head, 0, 3);
  } else {
    // A Vorbis identification packet starts with the type byte 1 before its name.
    head.push_back(1);
    Put(head, "vorbis");
    Put(head, 0, 4);
    Put(head, static_cast<std::uint64_t>(channels), 1);
    Put(head, 44100, 4);
    Put(head, 0, 13);
  }
  Bytes b;
  OggPage(b, 0, 0, head);
  // The middle page has half the final position, so a reader that stops too early would get half
  // the length. The packets of 7s are filler, not encoded sound.
  OggPage(b, lastGranule / 2, 1, Bytes(20, 7));
  OggPage(b, lastGranule, 2, Bytes(20, 7));
  // Position -1 in all bits must be passed over, leaving the previous page's position as the end
  // of the sound.
  OggPage(b, ~0ULL, 3, Bytes(5, 7));  // a page on which no packet ends
  return b;
}

// The base fixture makes no audio system, so a test can pick its own back-end or do without one.
// The driver holds on to the engine and is declared after it, so it is destroyed first.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : dir_(std::filesystem::temp_directory_path() / ("salon_audio_" + std::to_string(::getpid()))) {
    // Messages stay off the terminal; the tests read them from driver.log() instead.
    eng::Debug::SetEchoToStderr(false);
    std::filesystem::create_directories(dir_);
  }
  ~AudioTest() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary that closes within the statement, so the file is complete when its
  // path is returned.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Each call creates a new object, even under a name already used, so loop passes don't share a
  // source. The engine owns it; the reference is only borrowed.
  AudioSource& Source(const std::string& name = "Speaker") {
    return engine.CreateObject(name).AddComponent<AudioSource>();
  }
  // Frames of 0.05 s: exact steps on the real-time clock.
  void Seconds(float s) { driver.StepSeconds(s); }

  std::filesystem::path dir_;
  eng::Engine engine;
  eng::FrameDriver driver{engine, 0.05F};
};

class NullAudioTest : public AudioTest {
 protected:
  // As a member of the derived class it is built after the engine and destroyed before it.
  eng::AudioSystem audio{engine, eng::AudioBackend::Null};
  std::shared_ptr<AudioClip> half = AudioClip::Tone("half", 0.5F);  // 0.5 s
};

// --- Clips -------------------------------------------------------------------------

TEST_F(AudioTest, ClipLengthFromFileHeaders) {
  struct Case {
    const char* file;
    Bytes bytes;
    float seconds;
    int channels;
  };
  // Expected lengths are frames over rate: 88200 / 44100 = 2.0 s for the Vorbis file, and (48312 -
  // 312) / 48000 = 1.0 s for the Opus one.
  const std::vector<Case> cases = {
      {"click.wav", Wav(1, 8000, 4000), 0.5F, 1},
      {"shower.wav", Wav(2, 44100, 88200), 2.0F, 2},
      {"comb.ogg", Ogg(false, 2, 88200), 2.0F, 2},
      {"spray.ogg", Ogg(true, 1, 48000 + 312), 1.0F, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto clip = AudioClip::Load(Write(c.file, c.bytes));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->channels(), c.channels);
    // The clip takes the file's name up to the dot, so click.wav becomes "click".
    EXPECT_EQ(clip->name(), std::string(c.file).substr(0, std::string(c.file).find('.')));
  }
}

TEST_F(AudioTest, UnreadableFilesGiveNoClipAndSayWhy) {
  struct Case {
    const char* file;
    Bytes bytes;
    const char* why;
  };
  Bytes truncatedOgg = Ogg(false, 1, 100);
  // The page header with its one-entry segment table takes 28 bytes, so only 2 bytes of the first
  // packet are left.
  truncatedOgg.resize(30);
  const std::vector<Case> cases = {
      {"text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
      {"nodata.wav", Wav(1, 8000, 10, /*withData=*/false), "no data chunk"},
      {"cut.ogg", truncatedOgg, "truncated first page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared for each case, so a message from an earlier one can't satisfy the check.
    driver.log().Clear();
    EXPECT_EQ(AudioClip::Load(Write(c.file, c.bytes)), nullptr);
    EXPECT_TRUE(driver.log().Contains(c.why));
  }
  driver.log().Clear();
  EXPECT_EQ(AudioClip::Load((dir_ / "missing.wav").string()), nullptr);
  EXPECT_TRUE(driver.log().Contains("no file"));
}

TEST_F(AudioTest, AssetClipsStayInsideTheAssetsFolder) {
  engine.resources().SetAssetsRoot(dir_.string());
  Write("click.wav", Wav(1, 8000, 800));
  auto clip = AudioClip::LoadAsset("click.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.1F);
  driver.log().Clear();
  EXPECT_EQ(AudioClip::LoadAsset("../click.wav"), nullptr);
  // The message tells a refusal apart from a plain failure to find the file, which would also give
  // no clip.
  EXPECT_TRUE(driver.log().Contains("Refused sound asset path"));
}

TEST_F(AudioTest, ClipsFromSamples) {
  // Samples are counted across both channels: 22050 of them are 11025 stereo frames, or 0.5 s at
  // 22050 Hz.
  auto stereo = AudioClip::FromSamples("s", std::vector<float>(std::size_t{2} * 11025, 0.1F), 2, 22050);
  ASSERT_NE(stereo, nullptr);
  EXPECT_FLOAT_EQ(stereo->length(), 0.5F);
  EXPECT_EQ(stereo->sampleFrames(), 11025);
  // Three samples don't divide into whole stereo frames.
  EXPECT_EQ(AudioClip::FromSamples("odd", std::vector<float>(3), 2, 22050), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("rate", std::vector<float>(3), 1, 0), nullptr);
  // Six samples would make one whole frame here, so it is the channel count that is turned down.
  EXPECT_EQ(AudioClip::FromSamples("six", std::vector<float>(6), 6, 22050), nullptr);
}

// --- Sources on the null back-end ---------------------------------------------------------

TEST_F(NullAudioTest, PlayingLastsTheClipLengthInRealTime) {
  for (float timeScale : {1.0F, 0.0F}) {  // game time stopped: sound goes on
    SCOPED_TRACE(timeScale);
    driver.SetTimeScale(timeScale);
    auto& src = Source();
    src.clip = half;
    // Setting a clip must not start it.
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    // Nine frames of 0.05 s leave the 0.5 s clip one frame short; the tenth ends it.
    Seconds(0.45F);
    EXPECT_TRUE(src.isPlaying());
    Seconds(0.05F);
    EXPECT_FALSE(src.isPlaying());
  }
}

TEST_F(NullAudioTest, PlayRestartsAndLoopRunsUntilStopped) {
  auto& src = Source();
  src.clip = half;
  src.Play();
  Seconds(0.3F);
  src.Play();  // from the start again
  // 0.75 s after the first Play the clip would be long over; it still sounds because the second
  // Play set it back to zero.
  Seconds(0.45F);
  EXPECT_TRUE(src.isPlaying());
  Seconds(0.05F);
  EXPECT_FALSE(src.isPlaying());

  src.loop = true;
  src.Play();
  // Six times the clip's length, so only looping can keep it going.
  Seconds(3.0F);
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(NullAudioTest, GlobalPauseHoldsEverySound) {
  auto& src = Source();
  src.clip = half;
  src.Play();
  Seconds(0.2F);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  auto& late = Source("Late");
  late.PlayOneShot(half);  // started while paused: waits
  // Much longer than either sound, so any time counted during the pause would end both.
  Seconds(2.0F);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  AudioListener::SetPause(false);
  // src reaches 0.2 + 0.25 = 0.45 s, while the late one, which heard nothing before the pause
  // ended, is at 0.25 s.
  Seconds(0.25F);
  EXPECT_TRUE(src.isPlaying());  // 0.45 s heard
  Seconds(0.05F);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(late.isPlaying());  // 0.3 s heard
  Seconds(0.2F);
  EXPECT_FALSE(late.isPlaying());
}

TEST_F(NullAudioTest, OneShotLeavesTheClipAndPlaysBesideIt) {
  auto loopClip = AudioClip::Tone("dryer", 1.0F);
  auto click = AudioClip::Tone("click", 0.1F);
  auto& src = Source();
  src.clip = loopClip;
  src.PlayOneShot(half, 0.5F);
  // A one-shot must not replace the source's own clip, nor may Stop further down.
  EXPECT_EQ(src.clip, loopClip);
  EXPECT_TRUE(src.isPlaying());
  // Both one-shots start on the same frame: the click is over at 0.1 s, the other at 0.5 s.
  // isPlaying stays true until the last of them ends.
  src.PlayOneShot(click);
  Seconds(0.45F);
  EXPECT_TRUE(src.isPlaying());  // the longer one-shot still sounds
  Seconds(0.05F);
  EXPECT_FALSE(src.isPlaying());

  src.PlayOneShot(half);
  src.Play();
  src.Stop();  // ends the one-shots too
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.clip, loopClip);
}

TEST_F(NullAudioTest, HidingOrDisablingStopsAndRefusesPlay) {
  auto& src = Source();
  src.clip = half;
  src.Play();
  src.gameObject().SetActive(false);
  EXPECT_FALSE(src.isPlaying());
  // Clears the log so that the message checked below can only come from the refused Play.
  driver.log().Clear();
  src.Play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(driver.log().Contains("hidden or disabled"));

  src.gameObject().SetActive(true);
  src.Play();
  src.SetEnabled(false);
  EXPECT_FALSE(src.isPlaying());

  // Set before the source is enabled again, because enabling is what starts it here; no Play call
  // follows.
  src.playOnAwake = true;
  src.SetEnabled(true);  // shown again: plays on its own
  EXPECT_TRUE(src.isPlaying());

  src.clip.reset();
  driver.log().Clear();
  src.Play();
  EXPECT_TRUE(driver.log().Contains("no clip"));
  // A null clip is reported in the log and starts nothing.
  src.PlayOneShot(nullptr);
  EXPECT_TRUE(driver.log().Contains("given no clip"));
}

// Both volumes are held to 0 through 1: 3.0 becomes 1.0 and -1.0 becomes 0.0, while values inside
// the range are kept.
TEST_F(NullAudioTest, VolumesClampAndMasterVolumeStartsFull) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0F);
  AudioListener::SetVolume(0.0F);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0F);
  AudioListener::SetVolume(3.0F);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0F);
  auto& src = Source();
  src.SetVolume(-1.0F);
  EXPECT_FLOAT_EQ(src.volume(), 0.0F);
  src.SetVolume(0.75F);
  EXPECT_FLOAT_EQ(src.volume(), 0.75F);
}

TEST_F(AudioTest, WithoutAnAudioSystemSourcesStaySilent) {
  auto& src = Source();
  src.clip = AudioClip::Tone("t", 0.5F);
  src.Play();
  EXPECT_FALSE(src.isPlaying());
  AudioListener::SetVolume(0.0F);
  // With no system to hold it, the volume just set is dropped and the full default is read back.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0F);
  // The source existed before this system, so it can't be tied to one for good when it is created.
  eng::AudioSystem audio{engine};  // a system made later serves the same source
  src.Play();
  EXPECT_TRUE(src.isPlaying());
}

// --- SDL_mixer back-end -----------------------------------------------------------------------

TEST_F(AudioTest, MixerBackEndPlaysOnTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The overwrite flag of 0 in the setenv call leaves a driver already chosen in the environment
  // in place.
  eng::AudioSystem audio{engine, eng::AudioBackend::Mixer};
  // A mixer that can't open falls back to the null back-end, where the rest could pass without
  // testing the mixer at all.
  ASSERT_EQ(audio.backend(), eng::AudioBackend::Mixer);
  auto fromFile = AudioClip::Load(Write("tap.wav", Wav(1, 22050, 2205)));
  ASSERT_NE(fromFile, nullptr);
  auto& src = Source();
  // Long enough that it can't run out by itself while the checks run.
  src.clip = AudioClip::Tone("long", 10.0F);
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  AudioListener::SetPause(true);
  EXPECT_TRUE(src.isPlaying());  // held, not over
  AudioListener::SetPause(false);
  // Only shows that volumes can change while a sound plays; neither value is read back here.
  src.SetVolume(0.2F);
  AudioListener::SetVolume(0.5F);
  src.Stop();
  EXPECT_FALSE(src.isPlaying());

  // A 0.1 s one-shot from a file ends by itself as the device consumes it.
  src.PlayOneShot(fromFile);
  EXPECT_TRUE(src.isPlaying());
  // The device consumes sound in wall-clock time, not by the driver's frames, so the test sleeps
  // and polls. The deadline keeps a sound that never ends from hanging it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (src.isPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(src.isPlaying());
}

// A window's start-up puts the mixer's opening off: the system is found from the
// start, and it opens at its first use (a sound, the listener's volume) or when the host
// says, whichever comes first; what was asked before the opening holds after it.
TEST_F(AudioTest, AMixerOpenedLaterOpensAtItsFirstUse) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  struct Case {
    const char* what;
    std::function<void(eng::AudioSystem&, eng::AudioSource&)> first;
  };
  const Case cases[] = {
      {"a sound played", [](eng::AudioSystem&, eng::AudioSource& s) { s.Play(); }},
      {"the listener's volume", [](eng::AudioSystem&, eng::AudioSource&) { AudioListener::SetVolume(0.5F); }},
      {"the host's call", [](eng::AudioSystem& a, eng::AudioSource&) { a.Open(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& src = Source();
    src.clip = AudioClip::Tone("long", 10.0F);
    {
      // Lives in its own block, so each case starts with no mixer open and the count after the
      // block sees it closed.
      eng::AudioSystem audio{engine, eng::AudioBackend::Mixer, /*openLater=*/true};
      EXPECT_EQ(eng::AudioSystem::For(engine), &audio) << "there from the start";
      EXPECT_EQ(eng::AudioDevice::OpenMixers(), 0) << "not opened yet";
      c.first(audio, src);
      EXPECT_EQ(eng::AudioDevice::OpenMixers(), 1);
      EXPECT_EQ(audio.backend(), eng::AudioBackend::Mixer);
      // Only the first case has played anything so far; this shows that the opened mixer works
      // whichever way it was opened.
      src.Play();
      EXPECT_TRUE(src.isPlaying());
      // Compares pointers, which works because c refers to the element of cases itself and not to
      // a copy of its text.
      if (c.what == cases[1].what) {
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5F) << "the volume asked before the opening holds";
      }
      // Puts the volume back to full so that it doesn't carry over into the next case.
      AudioListener::SetVolume(1.0F);
    }
    EXPECT_EQ(eng::AudioDevice::OpenMixers(), 0);
  }
}

// The mixer's library comes with the first mixer opened, not with the program: a
// window's first frame does not wait for it, and the sound still plays once it opens.
TEST_F(AudioTest, TheMixerLibraryIsLoadedWhenTheFirstMixerOpens) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto loaded = [] {
    // RTLD_NOLOAD only finds a library that is already in the process and never brings it in. A
    // hit adds a reference, which dlclose gives back, so asking doesn't change the answer.
    void* lib = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib != nullptr) ::dlclose(lib);
    return lib != nullptr;
  };
  // Holds only while nothing earlier in the same process has left the library loaded.
  EXPECT_FALSE(loaded()) << "loaded with the program";
  eng::AudioSystem audio{engine, eng::AudioBackend::Mixer, /*openLater=*/true};
  EXPECT_FALSE(loaded()) << "loaded before the mixer opens";
  audio.Open();
  ASSERT_EQ(audio.backend(), eng::AudioBackend::Mixer);
  EXPECT_TRUE(loaded());
  auto& src = Source();
  src.clip = AudioClip::Tone("long", 10.0F);
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
}

// On a machine without a sound card the ALSA driver fails to open: the game plays on
// the silent back-end, and standard error gets one line about it, not the ALSA
// library's own dozen.
TEST_F(AudioTest, WithoutASoundDeviceTheMixerFallsBackToSilenceInOneLine) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound device";
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because a later setenv may invalidate the text that getenv points to; after that, old
  // is only compared with null.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  // The fixture turned the echo off, but the line counted below has to reach standard error.
  eng::Debug::SetEchoToStderr(true);
  testing::internal::CaptureStderr();
  // Declared outside the block so that it outlives the system. The system is gone before the
  // capture ends, so anything printed at shutdown counts too.
  std::optional<eng::AudioBackend> backend;
  {
    eng::AudioSystem audio{engine, eng::AudioBackend::Mixer};
    backend = audio.backend();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  eng::Debug::SetEchoToStderr(false);
  // A variable that was unset is removed again rather than set to empty text, which is not the
  // same thing to its readers.
  if (old != nullptr) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(backend, eng::AudioBackend::Null);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("sound is off"), std::string::npos) << err;
}

TEST_F(AudioTest, MixerBackEndRefusesUndecodableClipsOnce) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::AudioSystem audio{engine, eng::AudioBackend::Mixer};
  ASSERT_EQ(audio.backend(), eng::AudioBackend::Mixer);
  // Loading reads only the headers and page positions, so this gives a clip; the filler packets
  // fail once something tries to decode them.
  auto fake = AudioClip::Load(Write("fake.ogg", Ogg(false, 1, 44100)));  // headers only
  ASSERT_NE(fake, nullptr);
  auto& src = Source();
  src.clip = fake;
  driver.log().Clear();
  src.Play();
  // The second try must fail without logging again, so a sound played over and over can't fill the
  // log.
  src.Play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(driver.log().Count("couldn't be decoded"), 1);
}

}  // namespace
