#pragma once
// The device behind the desktop window: the sandbox's network and probe (nothing is
// sent anywhere), the machine's real memory size and language, and links opened in
// the desktop's browser through the system opener, run with an argument vector and
// never through a shell.

#include "platform/device/SandboxDevice.h"

namespace eng {

class DesktopDevice : public SandboxDevice {
 public:
  DesktopDevice();
  void OpenURL(const std::string& url) override;
  [[nodiscard]] int systemMemorySize() const override { return memoryMB_; }

  // Only web links are handed to the opener; anything else is refused.
  static bool IsWebLink(const std::string& url);
  // The language the game is told of a locale or language tag ("de_DE.UTF-8",
  // "de-DE": "German"); English for any the game does not name.
  static std::string LanguageOf(const std::string& locale);

 private:
  int memoryMB_ = 4096;
};

}  // namespace eng
