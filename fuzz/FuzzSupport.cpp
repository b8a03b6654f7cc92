/*
 * Gives fuzz targets a private folder for input files and a way to stop with a message. ScratchDir
 * creates the folder on first use and registers its removal at exit; WriteInput empties it before
 * each write, so files from an earlier input do not affect the next.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace fuzz {

void Quiet() { eng::Debug::SetEchoToStderr(false); }

const std::string& ScratchDir() {
  // Kept until the exit handler has removed the folder: a plain static would be gone by then.
  static const std::string* dir = [] {
    auto* made = new std::string(eng::files::MakeTempDir("salon_fuzz"));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return made;
  }();
  return *dir;
}

void ResetScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

std::string WriteInput(std::string_view bytes, const char* name) {
  ResetScratch();
  std::string path = eng::files::Join(ScratchDir(), name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) Fail("cannot write the input to " + path);
  // An empty input skips fwrite, as its data pointer may be null, and still leaves an empty file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) Fail("short write to " + path);
  std::fclose(f);
  return path;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  // Exit handlers do not run on abort, so the scratch folder stays behind with the input last
  // written.
  std::abort();
}

}  // namespace fuzz
