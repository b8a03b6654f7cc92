/*
 * Adds the real machine to the sandbox device: the constructor reads memory size and language
 * once, and OpenURL starts the system opener for web links. Everything else is answered by the
 * base class.
 */
#include "platform/device/DesktopDevice.h"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace eng {
namespace {

std::string LanguageFromLocale() {
  const char* lang = std::getenv("LANG");
  std::string l = lang != nullptr ? lang : "";
  struct Entry {
    const char* prefix;
    const char* name;
  };
  static constexpr Entry kNames[] = {{"de", "German"},     {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},
                                     {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"},
                                     {"ko", "Korean"},     {"nl", "Dutch"},   {"tr", "Turkish"},  {"pl", "Polish"}};
  for (const auto& e : kNames) {
    // Matches only at the start, so "de_DE.UTF-8" gives German. An unset LANG, "C" or an unlisted
    // language falls through to English.
    if (l.rfind(e.prefix, 0) == 0) return e.name;
  }
  return "English";
}

}  // namespace

DesktopDevice::DesktopDevice() {
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // totalram counts units of mem_unit bytes, and the product is widened first so it can't
    // overflow 32 bits. If sysinfo fails, the default of 4096 stays.
    memoryMB_ =
        static_cast<int>((static_cast<unsigned long long>(info.totalram) * info.mem_unit) / (1024ULL * 1024ULL));
  }
  SetSystemLanguage(LanguageFromLocale());
}

bool DesktopDevice::IsWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void DesktopDevice::OpenURL(const std::string& url) {
  // Recorded before the check, so refused links appear in the record too.
  SandboxDevice::OpenURL(url);
  if (!IsWebLink(url)) {
    Debug::LogWarning(Str("Refused to open \"", url, "\": not a web link"));
    return;
  }
  // argv, not a shell: the link cannot run commands whatever it holds.
  std::string opener = "xdg-open";
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};  // NOLINT
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning(Str("Could not open ", url, ": no system opener"));
    return;
  }
  // The child must be waited for or it stays a zombie; a detached thread does it without blocking
  // the caller.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace eng
