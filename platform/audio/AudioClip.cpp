/*
 * Makes clips either from a sound file or from samples in memory. For files it reads only the
 * headers, to learn channels, rate and length, and keeps the path; the sound itself isn't decoded
 * here, so samples() stays empty. Load picks the parser by the file's first bytes and turns its
 * reason for failure into one log line and a null result. Tone goes through FromSamples, so
 * generated sounds meet the same checks as supplied ones.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

// These readers assemble little-endian values byte by byte, so they depend on neither the host's
// byte order nor alignment. The caller must have checked that enough bytes remain.
std::uint32_t U16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8U)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8U) |
         (static_cast<std::uint32_t>(p[2]) << 16U) | (static_cast<std::uint32_t>(p[3]) << 24U);
}
std::uint64_t U64(const unsigned char* p) {
  return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32U);
}

struct SoundInfo {
  int channels = 0;
  int frequency = 0;
  std::int64_t frames = 0;
  double seconds = 0.0;
};

// RIFF/WAVE: the fmt chunk gives the layout, the data chunk (or a fact chunk, for
// compressed formats) the number of sample frames.
bool ReadWav(const std::vector<unsigned char>& f, SoundInfo& out, std::string& why) {
  // The size field at bytes 4 to 7 is not compared with the file; the chunk walk relies on the
  // real number of bytes instead.
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  std::uint32_t format = 0;
  std::uint32_t blockAlign = 0;
  std::int64_t factFrames = -1;
  // -1 means the chunk was not seen, which keeps a missing data chunk apart from an empty one: the
  // latter is a valid clip of 0 frames.
  std::int64_t dataBytes = -1;
  std::size_t pos = 12;
  // Each chunk is a 4-byte tag and a 4-byte size followed by its body. Unknown tags fall through
  // all branches and are skipped by their size.
  while (pos + 8 <= f.size()) {
    const unsigned char* h = f.data() + pos;
    std::uint64_t size = U32(h + 4);
    std::size_t body = pos + 8;
    std::uint64_t avail = f.size() - body;
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
      format = U16(f.data() + body);
      out.channels = static_cast<int>(U16(f.data() + body + 2));
      out.frequency = static_cast<int>(U32(f.data() + body + 4));
      blockAlign = U16(f.data() + body + 12);
    } else if (std::memcmp(h, "fact", 4) == 0 && size >= 4 && avail >= 4) {
      factFrames = U32(f.data() + body);
    } else if (std::memcmp(h, "data", 4) == 0) {
      dataBytes = static_cast<std::int64_t>(std::min(size, avail));  // streamed files overstate it
    }
    // Chunks are padded to an even length: a body of 5 bytes moves the position on by 6. The cap
    // at avail keeps it from passing the end of the file.
    pos = body + static_cast<std::size_t>(std::min<std::uint64_t>(size + (size & 1U), avail));
    if (size > avail) break;
  }
  if (out.channels <= 0 || out.frequency <= 0 || blockAlign == 0) {
    why = "no usable fmt chunk";
    return false;
  }
  if (dataBytes < 0) {
    why = "no data chunk";
    return false;
  }
  bool plain = format == 1 || format == 3 || format == 0xFFFE;  // PCM, float, extensible
  if (plain) {
    // blockAlign is the size of one frame over all channels: 176400 bytes of 16-bit stereo at 4
    // bytes per frame are 44100 frames, or 1 s at 44100 Hz.
    out.frames = dataBytes / blockAlign;
  } else if (factFrames >= 0) {
    // Compressed blocks hold many frames each, so the byte count can't be divided as above.
    out.frames = factFrames;
  } else {
    why = Str("compressed format ", format, " without a frame count");
    return false;
  }
  out.seconds = static_cast<double>(out.frames) / out.frequency;
  return true;
}

// Ogg: the first packet names the codec (Vorbis or Opus) and its rate; the granule
// position of the last page of that stream counts its sample frames.
bool ReadOgg(const std::vector<unsigned char>& f, SoundInfo& out, std::string& why) {
  constexpr std::size_t kHeader = 27;
  if (f.size() < kHeader || std::memcmp(f.data(), "OggS", 4) != 0) {
    why = "not an Ogg file";
    return false;
  }
  std::size_t segs = f[26];
  // Byte 26 counts the entries of the segment table that follows the fixed 27-byte header, so the
  // first packet starts right after that table.
  std::size_t payload = kHeader + segs;
  // 19 bytes cover the fixed part of an Opus header and all the Vorbis fields read below.
  if (payload + 19 > f.size()) {
    why = "truncated first page";
    return false;
  }
  std::uint32_t serial = U32(f.data() + 14);
  const unsigned char* p = f.data() + payload;
  std::uint64_t preSkip = 0;
  double granuleRate = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0 && payload + 16 <= f.size()) {
    out.channels = p[11];
    out.frequency = static_cast<int>(U32(p + 12));
    granuleRate = out.frequency;
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    out.channels = p[9];
    // Opus counts decoder warm-up samples in its positions. A last position of 48312 with a
    // pre-skip of 312 leaves 48000 frames, exactly 1 s.
    preSkip = U16(p + 10);
    // Opus positions always count at 48 kHz, whatever rate the source was recorded at.
    out.frequency = 48000;
    granuleRate = 48000;
  } else {
    why = "an Ogg stream that is neither Vorbis nor Opus";
    return false;
  }
  if (out.channels <= 0 || granuleRate <= 0) {
    why = "bad stream header";
    return false;
  }
  // Searches backwards from the last offset where a whole page header still fits, so the first
  // match is the stream's final position and the audio in between is never parsed.
  for (std::size_t at = f.size() - kHeader + 1; at-- > 0;) {
    const unsigned char* h = f.data() + at;
    // The version byte must be 0 and the serial must match the first page, which rules out most
    // chance matches inside audio data and pages of other streams in the same file.
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0 || U32(h + 14) != serial) continue;
    std::uint64_t granule = U64(h + 6);
    if (granule == ~0ULL) continue;  // a page on which no packet ends
    // A position inside the pre-skip gives 0 frames instead of wrapping around in unsigned
    // arithmetic.
    out.frames = static_cast<std::int64_t>(granule > preSkip ? granule - preSkip : 0);
    out.seconds = static_cast<double>(out.frames) / granuleRate;
    return true;
  }
  why = "no page with a position";
  return false;
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError(Str("AudioClip couldn't be loaded: no file '", path, "'"));
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SoundInfo info;
  std::string why;
  // Goes by content, not by extension. Anything without the Ogg mark, an empty file included, goes
  // to ReadWav, which then supplies the error text.
  bool ok = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 ? ReadOgg(bytes, info, why)
                                                                           : ReadWav(bytes, info, why);
  if (!ok) {
    Debug::LogError(Str("AudioClip couldn't be loaded from '", path, "': ", why));
    return nullptr;
  }
  // The constructor is private, so std::make_shared can't be used here.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  std::string_view name(path);
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // "sounds/click.wav" becomes "click". Only the last extension is cut, and a leading dot is kept,
  // so a file called ".wav" doesn't end up with an empty name.
  if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  clip->name_ = std::string(name);
  clip->path_ = path;
  clip->channels_ = info.channels;
  clip->frequency_ = info.frequency;
  clip->frames_ = info.frames;
  clip->length_ = static_cast<float>(info.seconds);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view assetPath) {
  std::string full = Engine::Current().resources().AssetPath(assetPath);
  // An empty result is the resource system's refusal of the path; it is logged here and never
  // reaches the file system.
  if (full.empty()) {
    Debug::LogError(Str("Refused sound asset path \"", assetPath, "\""));
    return nullptr;
  }
  return Load(full);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  // The channel range is tested first, so the remainder below never divides by zero. A remainder
  // would mean an incomplete last frame.
  if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000 ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    Debug::LogError(Str("AudioClip '", name, "' refused: ", samples.size(), " samples, ", channels, " channels, ",
                        frequency, " Hz"));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // Samples are interleaved: 88200 of them in stereo are 44100 frames.
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  clip->length_ = static_cast<float>(static_cast<double>(clip->frames_) / frequency);
  // NaN and infinities become silence; finite values are limited to the range -1 to 1.
  for (float& s : samples) s = std::isfinite(s) ? std::fmax(-1.0F, std::fmin(1.0F, s)) : 0.0F;
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float hz, int frequency) {
  // Rounded to whole frames: 0.5 s at 22050 Hz gives 11025. Negative lengths give an empty clip.
  auto frames = static_cast<std::size_t>(std::lround(std::max(0.0F, seconds) * static_cast<float>(frequency)));
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Peaks at 0.3 of full scale. At 440 Hz and 22050 frames per second one wave spans about 50
    // frames.
    s[i] = 0.3F * std::sin(2.0F * 3.14159265F * hz * static_cast<float>(i) / static_cast<float>(frequency));
  }
  return FromSamples(std::move(name), std::move(s), 1, frequency);
}

}  // namespace eng
