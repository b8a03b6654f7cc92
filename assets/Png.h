#pragma once
// PNG and WAV writers for the generated assets (8-bit RGBA PNG, 16-bit PCM WAV).

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Encodes top-row-first 8-bit RGBA pixels as a PNG file image.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int w, int h);
// Encodes mono samples in -1..1 as 16-bit PCM at the given rate.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate);
// Writes through a temporary file and a rename, so a reader never sees half a file.
// Throws std::runtime_error with the path on failure.
void WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace art
