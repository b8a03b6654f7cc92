// The game's entry point. Until the full game flow exists it opens the first salon
// level.
//   salon                 the level in a window (1280 x 720, resizable); without a
//                         display, the bundled tour script headless, with screenshots
//   salon --script FILE [--out DIR] [--headless] [--size WxH] [--scene NAME]
//                         a QA script (scripts/tour.txt is the bundled one): in a window,
//                         or offscreen with --headless (1920 x 1080 unless --size)
//   salon --character NAME [...]
//                         (development) the level of any character of assets/characters/
//   salon --ads-demo      the monetization layer against the sandbox SDKs, headless (about 17 s)
//   salon --splash        the start-up scene: policy panel, consent form, ad start-up
//   salon --ad-test       the ad test screen: every ad operation against the sandbox SDKs
// --splash and --ad-test take [--headless] [--data DIR]; headless (also without a
// display) they run a scripted first run on a fresh data folder and write screenshots.
// --debug (the level in a window, --splash, --ad-test): debug buttons in a top corner
// that switch the sandbox device's network and echo probe.
#include <cstdio>
#include <string>

#include "app/AdsDemo.h"
#include "app/SandboxDeviceControls.h"
#include "app/ScriptedRun.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "scenes/LevelRun.h"

#ifndef SALON_GAME_ASSETS
#define SALON_GAME_ASSETS "assets"
#endif

int main(int argc, char** argv) {
  const std::string dataPath = eng::files::DefaultDataPath("salon");
  if (argc > 1 && std::string(argv[1]) == "--ads-demo") return RunAdsDemo(dataPath);
  if (argc > 1 && (std::string(argv[1]) == "--splash" || std::string(argv[1]) == "--ad-test")) {
    DesktopRunOptions run;
    for (int i = 2; i < argc; ++i) {
      std::string a = argv[i];
      if (a == "--headless") {
        run.headless = true;
      } else if (a == "--debug") {
        run.debug = true;
      } else if (a == "--data" && i + 1 < argc) {
        run.dataPath = argv[++i];
      } else {
        std::fprintf(stderr, "salon: unknown option %s\n", a.c_str());
        return 2;
      }
    }
    return std::string(argv[1]) == "--splash" ? RunSplash(run) : RunAdTest(run);
  }

  LevelRunOptions level;
  std::string error;
  if (!ParseLevelRunFlags(argc, argv, 1, level, &error)) {
    std::fprintf(stderr, "salon: %s\n", error.c_str());
    std::fprintf(
        stderr,
        "usage: salon [--script FILE [--out DIR] [--headless] [--size WxH]] [--scene NAME | --character NAME]"
        " [--data DIR] [--debug]\n"
        "       salon --ads-demo | --splash [--headless] [--data DIR] [--debug]\n"
        "       salon --ad-test [--headless] [--data DIR] [--debug]\n"
        "--debug: debug buttons in the window for the sandbox device's network and echo probe\n");
    return 2;
  }
  // The generated art of this build (build/assets), unless it is run from elsewhere.
  level.assetsPath =
      eng::files::Exists(std::string(SALON_GAME_ASSETS) + "/manifest.json") ? SALON_GAME_ASSETS : "assets";
  // With --debug, in the window: debug buttons for the sandbox device's network and
  // echo probe (never over the level of an ordinary run).
  if (level.debug) {
    level.decorateWindow = [](eng::Engine& engine, eng::SandboxDevice& device) {
      auto& controls = engine.CreateObject("Sandbox Device Controls").AddComponent<SandboxDeviceControls>();
      controls.device = &device;
      controls.topRight = true;
    };
  }
  return RunLevel(level);
}
