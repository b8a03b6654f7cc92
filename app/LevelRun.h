#pragma once
// The game on the desktop, from its start at the splash (RunGame), or one salon level
// opened directly (RunLevel, the development runs of --scene and --character):
//   play      a window (1280 x 720 to start, resizable, 60 frames a second, the mouse
//             as the finger); without a display, a bundled script headless: the game's
//             flow (scripts/flow.txt) from the splash, or the tour of a level
//             (scripts/tour.txt).
//   scripted  --script FILE: the QA script at a fixed 60 frames a second of game time,
//             offscreen at --size (1920 x 1080) with --headless, else in a window;
//             shots and dumps go to --out DIR.
// The game's runs play in real time (the sandbox SDKs answer on the wall clock). Level
// runs start as the first scene would leave them: the persistent monetization objects
// exist (ads start only after the privacy-policy flow, so none show there), and play
// as fast as they can. Each is a configuration of the host (app/HostConfigs.h).

#include <string>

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
  bool debug = false;      // --debug: the sandbox device's debug buttons in the window
  // --offline: the sandbox device has no network from the start, so the level opens
  // under the no-internet panel, as it does when a level is opened offline.
  bool offline = false;
};

// The data folder a desktop run uses: `path` when it can be written; otherwise, after
// saying so on standard error, "" (memory only: the preferences, the consent choice and
// the SDK records last for this run).
std::string UsableDataFolder(const std::string& path);

// The process exit code: 0 done, 1 the script failed while running, 2 bad input.
// The game from "Splash" (options.scene and .character are not read).
int RunGame(const LevelRunOptions& options);
// One level: options.scene (empty: the first level) or options.character's.
int RunLevel(const LevelRunOptions& options);

// Parses the level-run flags (--headless --script FILE --out DIR --size WxH --scene NAME
// --character NAME --data DIR --debug --offline) from argv[first..]; false with a message in *error.
bool ParseLevelRunFlags(int argc, char** argv, int first, LevelRunOptions& options, std::string* error);
