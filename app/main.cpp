// The game's entry point: the game from its splash scene; `salon --help` lists the runs
// and their options (kUsage below, with the levels of the assets folder).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AdsDemo.h"
#include "app/LevelNames.h"
#include "app/LevelRun.h"
#include "app/ScriptedRun.h"
#include "platform/engine/Files.h"

namespace {

// {levels} is a placeholder that Usage() has filled in from the assets folder, so the text must
// not be printed directly.
constexpr const char* kUsage =
    "usage: salon [--data DIR] [--debug] [--offline]\n"
    "       salon --script FILE [--out DIR] [--headless] [--size WxH] [--data DIR] [--offline]\n"
    "       salon --scene NAME | --character NAME [--script FILE ...] [--data DIR] [--debug] [--offline]\n"
    "       salon --splash | --ad-test [--headless] [--data DIR] [--debug]\n"
    "       salon --ads-demo [--data DIR]\n"
    "\n"
    "  (no run)        the game in a window (1280 x 720, resizable; the mouse is the finger):\n"
    "                  the splash (privacy policy and consent form on a first run), then the\n"
    "                  character selection and the levels; without a display, the bundled\n"
    "                  flow (assets/scripts/flow.txt) headless on a fresh data folder, with\n"
    "                  its screenshots in ~/.local/share/salon/flow (--data DIR: on DIR,\n"
    "                  screenshots in DIR/flow; a second run finds what the first one left)\n"
    "  --script FILE   a QA script from the game's start (wait, waitfor, press, move,\n"
    "                  release, tap, click, click?, shot, dump, save; see the README), in a\n"
    "                  window or, with --headless, offscreen; in real time\n"
    "  --out DIR       where the script's shots and dumps go (default: the current folder)\n"
    "  --headless      no window, also when a display is there\n"
    "  --size WxH      the offscreen size of a headless script (default 1920x1080)\n"
    "  --scene NAME    (development) one level opened directly: {levels}; without a display,\n"
    "                  the level's tour (assets/scripts/tour.txt) headless, screenshots in\n"
    "                  ~/.local/share/salon/tour; scripts of a level play as fast as they can\n"
    "  --character NAME (development) the level of any character of assets/characters/\n"
    "  --data DIR      the data folder: preferences, consent, SDK records, the photos\n"
    "                  (default ~/.local/share/salon; scripts and headless runs: a fresh one,\n"
    "                  removed at exit)\n"
    "  --splash        the start-up: privacy policy panel, consent form, ad start-up, the\n"
    "                  splash screens, then the selection; headless, a scripted first run\n"
    "                  with its screenshots in ~/.local/share/salon/splash (--data DIR: in DIR)\n"
    "  --ad-test       the ad test screen, one button per ad operation; headless, every\n"
    "                  button once, screenshots in ~/.local/share/salon/ad_test (--data DIR:\n"
    "                  in DIR)\n"
    "  --ads-demo      the monetization layer against the sandbox SDKs, headless (about\n"
    "                  17 s); records and frames in ~/.local/share/salon (--data DIR: in DIR)\n"
    "  --debug         in a window: debug buttons in a top corner that switch the sandbox\n"
    "                  device's network and echo probe\n"
    "  --offline       the level (or script) starts with the sandbox device's network off:\n"
    "                  the no-internet panel comes up as the level opens\n"
    "  --help          this text\n";

// The usage text with the levels of the game's assets folder.
std::string Usage() { return WithLevelNames(kUsage, GameAssetsFolder()); }

// Errors send the usage to standard error and exit with 2, the code for bad input; --help prints
// the same text to standard output and exits with 0.
int BadUsage(const std::string& error) {
  std::fprintf(stderr, "salon: %s\n%s", error.c_str(), Usage().c_str());
  return 2;
}

// --data DIR and --headless, the options the start-up runs take.
bool ParseRunFlags(int argc, char** argv, bool headlessAllowed, DesktopRunOptions& run, std::string* error) {
  // Starts at 2 because argv[1] is the name of the run itself; main calls this only when the first
  // argument is one of the three start-up runs.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless" && headlessAllowed) {
      run.headless = true;
    } else if (a == "--debug" && headlessAllowed) {
      // headlessAllowed covers --debug as well: for --ads-demo it is false, and both options end
      // up in the unknown-option branch.
      run.debug = true;
    } else if (a == "--data") {
      // An empty value is refused like a missing one, because an empty dataPath means "use the
      // default" further on.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        *error = "--data needs a value";
        return false;
      }
      // The increment steps over the value, so the loop does not read it as an option. When --data
      // is repeated, the last one counts.
      run.dataPath = argv[++i];
    } else {
      *error = "unknown option " + a + " for " + argv[1];
      return false;
    }
  }
  return true;
}

}  // namespace

// Decides in three stages: help, then a start-up run named by the first argument, then everything
// else as level flags. The value returned is the process exit code.
int main(int argc, char** argv) {
  eng::files::IgnoreFileSizeSignal();  // a write past a file-size limit fails as a full disk would
  // A pass of its own before any parsing, so help wins wherever it stands, even beside options
  // that would be refused.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    }
  }
  // A run is recognised only in first place; anywhere else its name goes to the level flag parser.
  // Without arguments this is empty and matches no run.
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--ads-demo" || first == "--splash" || first == "--ad-test") {
    DesktopRunOptions run;
    // The name becomes the screenshot folder of a headless run on a fresh store. substr(2) drops
    // the dashes, so --splash gives "splash"; --ad-test is spelled out because its folder has an
    // underscore.
    run.name = first == "--ad-test" ? "ad_test" : first.substr(2);
    std::string error;
    if (!ParseRunFlags(argc, argv, first != "--ads-demo", run, &error)) return BadUsage(error);
    if (first == "--ads-demo") {
      // The demo takes a plain path, so the default is filled in here. The other two runs pass an
      // empty path on, because DesktopRun chooses by mode: the user's folder in a window, a fresh
      // one when headless.
      return RunAdsDemo(run.dataPath.empty() ? eng::files::DefaultDataPath("salon") : run.dataPath, GameAssetsFolder());
    }
    return first == "--splash" ? RunSplash(run) : RunAdTest(run);
  }

  LevelRunOptions level;
  std::string error;
  // Parsing starts at 1 here, since there is no run name to skip and the first argument is already
  // an option.
  if (!ParseLevelRunFlags(argc, argv, 1, level, &error)) return BadUsage(error);
  // Looked up the same way as for the start-up runs, so every kind of run uses the same art.
  level.assetsPath = GameAssetsFolder();
  // Either option alone opens a single level. A script does not count: --script FILE by itself
  // plays from the splash through RunGame, which reads neither scene nor character.
  const bool oneLevel = !level.scene.empty() || !level.character.empty();
  return oneLevel ? RunLevel(level) : RunGame(level);
}
