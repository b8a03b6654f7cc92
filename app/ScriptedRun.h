#pragma once
// A headless run in real time for the scripted desktop runs (--splash, --ad-test): the
// sandbox SDKs answer on the wall clock, so the frames are paced to it. Taps go to UI
// elements through the real pointer path (event system, buttons).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"

struct DesktopRunOptions {
  bool headless = false;  // also without a display
  std::string dataPath;   // empty: the user's data folder (window) or a fresh one (headless)
  bool debug = false;     // --debug: the sandbox device's debug buttons in the window
  // Headless without a data folder: the screenshots go to <user data folder>/<name>.
  std::string name;
};

// The game's assets: the generated art of this build (build/assets) when it is there,
// else ./assets.
std::string GameAssetsFolder();

// The host of a start-up run (app/HostConfigs.h: the game's scenes, the device and the
// sandbox SDKs with their records in the data folder, the desktop's stand-ins), with the
// headless frames and screenshots of the scripted first runs.
class DesktopRun {
 public:
  DesktopRun(const DesktopRunOptions& options, bool adTest);
  ~DesktopRun();

  [[nodiscard]] bool windowed() const { return windowed_; }
  [[nodiscard]] eng::Engine& engine() { return host_->engine(); }
  // "" when the data folder could not be used: the run keeps everything in memory.
  [[nodiscard]] const std::string& dataPath() const { return dataPath_; }
  // The data folder as the run's report names it.
  [[nodiscard]] std::string DataFolderText() const;

  // Window: runs until closed. Headless: the scripted part is the caller's.
  void RunWindow();

  // --- Headless scripting ---
  void Frames(float seconds);
  // Steps until the condition holds; false after `seconds` without it.
  bool WaitUntil(const std::function<bool()>& condition, float seconds);
  // A tap at the centre of a UI element (its RectTransform on screen).
  bool Tap(eng::GameObject* target);
  // The accept button of the policy panel on screen, or null.
  eng::GameObject* PolicyAcceptButton();
  // The device library's log lines so far, each with the real time (s) of the frame
  // that wrote it.
  [[nodiscard]] const std::vector<std::pair<double, std::string>>& StampedLog() const { return log_; }
  // Writes the last frame into the screenshot folder; the path, or empty when it could
  // not be written.
  std::string Capture(const std::string& fileName);

 private:
  std::optional<eng::files::TempFolder> scratch_;  // first: it goes after everything using it
  bool windowed_ = false;
  std::string dataPath_;
  std::string shotsPath_;
  std::unique_ptr<Host> host_;
  std::vector<std::pair<double, std::string>> log_;
};

// salon --splash: the start-up scene. Headless: a first run that shows the policy
// panel, accepts it, answers the consent form and lets the ad start-up run, writing
// screenshots of both dialogs and printing the start-up log.
int RunSplash(const DesktopRunOptions& options);
// salon --ad-test: the ad test screen. Headless: accepts the policy and consent, then
// presses every button once, writing screenshots and printing what the SDKs were asked.
int RunAdTest(const DesktopRunOptions& options);
