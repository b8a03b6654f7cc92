/*
 * Adds a real desktop's answers to the sandbox device. Memory size and language are read once, at
 * construction; a link is first recorded by the base class, then checked, then handed to a child
 * process that a detached thread waits for. The WebAssembly build starts no process and keeps the
 * default memory size.
 */
#include "platform/device/DesktopDevice.h"

// A browser has no processes to start and no system to ask (its device is
// platform/web's WebDevice): the WebAssembly build keeps the sandbox's answers here.
#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration)
#endif

#include <cstdlib>

#include "platform/engine/Log.h"

namespace eng {

std::string DesktopDevice::LanguageOf(const std::string& l) {
  struct Entry {
    const char* prefix;
    const char* name;
  };
  static constexpr Entry kNames[] = {{"de", "German"},     {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},
                                     {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"},
                                     {"ko", "Korean"},     {"nl", "Dutch"},   {"tr", "Turkish"},  {"pl", "Polish"}};
  for (const auto& e : kNames) {
    // Matches only at the start and by case: "de_DE.UTF-8" gives German, while "C" or an empty
    // text falls through to English.
    if (l.rfind(e.prefix, 0) == 0) return e.name;
  }
  return "English";
}

DesktopDevice::DesktopDevice() {
#if !defined(__EMSCRIPTEN__)
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // Widened before multiplying, as the total is counted in units: 2097152 units of 4096 bytes
    // make 8192 MB, a byte count beyond 32 bits.
    memoryMB_ =
        static_cast<int>((static_cast<unsigned long long>(info.totalram) * info.mem_unit) / (1024ULL * 1024ULL));
  }
#endif
  const char* lang = std::getenv("LANG");
  SetSystemLanguage(LanguageOf(lang != nullptr ? lang : ""));
}

bool DesktopDevice::IsWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void DesktopDevice::OpenURL(const std::string& url) {
  // Comes before the check, so refused links are in the record too.
  SandboxDevice::OpenURL(url);
  if (!IsWebLink(url)) {
    Debug::LogWarning(Str("Refused to open \"", url, "\": not a web link"));
    return;
  }
#if defined(__EMSCRIPTEN__)
  Debug::LogWarning(Str("Could not open ", url, ": no system opener"));
#else
  // argv, not a shell: the link cannot run commands whatever it holds.
  std::string opener = "xdg-open";
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};  // NOLINT
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning(Str("Could not open ", url, ": no system opener"));
    return;
  }
  // Waiting reaps the child, which would otherwise stay a zombie; a separate thread keeps the
  // caller from blocking.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
#endif
}

}  // namespace eng
