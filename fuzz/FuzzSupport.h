#pragma once
// What the fuzz targets share: quiet logs, a scratch folder for readers that take a
// file, and a loud stop when a reader breaks its own promise (libFuzzer keeps the input
// that caused it, like any crash).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Log lines still reach the sinks but not stderr: a fuzz run logs millions of them.
void Quiet();

// A fresh, empty folder of this process's own under $TMPDIR (scripts/fuzz.sh points it
// at a memory file system); emptied again by Reset.
const std::string& ScratchDir();
void ResetScratch();

// Writes the input to `name` in a freshly emptied scratch folder; returns its path.
std::string WriteInput(std::string_view bytes, const char* name);

// A broken promise of the code under test: prints it and aborts.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
