#pragma once
// Runs the salon level on the desktop:
//   play      a window (1280 x 720 to start, resizable, 60 frames a second, the mouse
//             as the finger); without a display, the bundled tour script headless.
//   scripted  --script FILE: the QA script at a fixed 60 frames a second of game time,
//             offscreen at --size (1920 x 1080) with --headless, else in a window;
//             shots and dumps go to --out DIR.
// Level runs start as the first scene would leave them: the persistent monetization
// objects exist (ads start only after the privacy-policy flow, so none show here).

#include <functional>
#include <string>

namespace eng {
class Engine;
class SandboxDevice;
}  // namespace eng

struct LevelRunOptions {
  std::string scene;      // empty: the first level
  std::string character;  // a development option: the level of this character (characters/<Name>.json)
  bool headless = false;
  std::string script;  // a QA script file; empty: play
  std::string outDir;  // where shots and dumps go; empty: <data>/tour for the tour
  int width = 1920;    // headless size
  int height = 1080;
  std::string assetsPath;  // the generated art (build/assets)
  std::string dataPath;    // empty: the user's data folder (window) or a fresh one
  bool debug = false;      // --debug: the app's debug buttons in the window
  // --offline: the sandbox device has no network from the start, so the level opens
  // under the no-internet panel, as it does when a level is opened offline.
  bool offline = false;
  // Called once the level is loaded for play in a window (the app adds its debug buttons).
  std::function<void(eng::Engine&, eng::SandboxDevice&)> decorateWindow;
};

// The data folder a desktop run uses: `path` when it can be written; otherwise, after
// saying so on standard error, "" (memory only: the preferences, the consent choice and
// the SDK records last for this run).
std::string UsableDataFolder(const std::string& path);

// The process exit code: 0 done, 1 the script failed while running, 2 bad input.
int RunLevel(const LevelRunOptions& options);

// Parses the level-run flags (--headless --script FILE --out DIR --size WxH --scene NAME
// --character NAME --data DIR --debug --offline) from argv[first..]; false with a message in *error.
bool ParseLevelRunFlags(int argc, char** argv, int first, LevelRunOptions& options, std::string* error);
