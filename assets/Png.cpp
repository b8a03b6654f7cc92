/*
 * Turns pixels and sound samples into complete PNG and WAV files in memory, and writes byte
 * buffers to disk. The encoders touch no files, so a caller chains one of them with
 * WriteFileAtomic. PNG numbers go through Put32, high byte first, while WAV numbers go through
 * PutLe, low byte first; mixing them up makes the file unreadable. A failed compression, write or
 * rename throws std::runtime_error.
 */
#include "assets/Png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace art {
namespace {

// High byte first: 258 becomes 00 00 01 02.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x >> 24));
  v.push_back(static_cast<uint8_t>(x >> 16));
  v.push_back(static_cast<uint8_t>(x >> 8));
  v.push_back(static_cast<uint8_t>(x));
}

// Low byte first, and bits above the given byte count are dropped: 36 in four bytes is 24 00 00 00
// in hex.
void PutLe(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// The length counts the data alone, but the CRC covers type and data, which is why start is taken
// after the length is written. The type must have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left (a), up (b) and upper left (c) is nearest to a + b - c. Ties must go to
// a, then b, because decoders repeat the same choice. For 10, 20, 15 the estimate is 15, so c
// wins.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// Needs w * h * 4 bytes in rgba, since rows are found by stride alone.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int w, int h) {
  const size_t stride = static_cast<size_t>(w) * 4;
  // Each row takes the filter with the smallest sum of absolute residuals, the
  // usual heuristic; flat art compresses far better that way than unfiltered.
  std::vector<uint8_t> filtered;
  filtered.reserve((stride + 1) * static_cast<size_t>(h));
  std::vector<uint8_t> cand[5];
  for (auto& c : cand) c.resize(stride);
  const std::vector<uint8_t> zero(stride, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgba[static_cast<size_t>(y) * stride];
    const uint8_t* up = y > 0 ? &rgba[static_cast<size_t>(y - 1) * stride] : zero.data();
    for (size_t i = 0; i < stride; ++i) {
      // Four bytes back is the same channel of the previous pixel. Neighbours left of or above the
      // image count as 0, as PNG requires.
      const int a = i >= 4 ? row[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
      cand[0][i] = row[i];
      // Differences wrap modulo 256 and the decoder's addition wraps back: 5 - 250 is stored as
      // 11, and 250 + 11 gives 5 again.
      cand[1][i] = static_cast<uint8_t>(row[i] - a);
      cand[2][i] = static_cast<uint8_t>(row[i] - b);
      cand[3][i] = static_cast<uint8_t>(row[i] - ((a + b) >> 1));
      cand[4][i] = static_cast<uint8_t>(row[i] - Paeth(a, b, c));
    }
    int best = 0;
    uint64_t bestSum = UINT64_MAX;
    for (int f = 0; f < 5; ++f) {
      uint64_t sum = 0;
      // Reads the byte as a signed distance from 0, so 255 costs 1 and 200 costs 56.
      for (uint8_t v : cand[f]) sum += v < 128 ? v : 256 - v;
      if (sum < bestSum) {
        bestSum = sum;
        best = f;
      }
    }
    // Each row is preceded by its filter number, hence the stride + 1 reserved above.
    filtered.push_back(static_cast<uint8_t>(best));
    filtered.insert(filtered.end(), cand[best].begin(), cand[best].end());
  }
  // On input zlen is the buffer's capacity, on return the real size, so z is trimmed afterwards.
  uLongf zlen = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, filtered.data(), static_cast<uLong>(filtered.size()), 6) != Z_OK)
    throw std::runtime_error("zlib could not compress the image");
  z.resize(zlen);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(w));
  Put32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit, RGBA, deflate, adaptive filter, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts what follows this field: 36 more header bytes plus the samples.
  PutLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<uint32_t>(rate), 4);
  // Bytes per second, two per mono sample: 44100 becomes 88200.
  PutLe(out, static_cast<uint32_t>(rate * 2), 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping comes first because a louder sample would overflow 16 bits; 1.5 becomes 32767 and
    // -1 becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    PutLe(out, static_cast<uint16_t>(v), 2);
  }
  return out;
}

void WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  // Kept beside the target so that the rename stays in one directory.
  const fs::path tmp = target.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.flush();
    // Checked after the flush, since write may only have filled the stream's buffer. Leaving this
    // block closes the file before it is renamed.
    if (!f) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) throw std::runtime_error("cannot rename " + tmp.string() + " to " + path + ": " + ec.message());
}

}  // namespace art
