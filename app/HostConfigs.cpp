#include "app/HostConfigs.h"

#include "platform/engine/Engine.h"
#include "scenes/AdTestScene.h"
#include "scenes/GameScenes.h"
#include "scenes/SalonScene.h"
#include "scenes/SplashScene.h"

namespace host_configs {
namespace {

// What every desktop run of the game has: the sandbox SDKs with their dialogs and
// overlays, physics, the device library's log in the data folder, and the stop at the
// first frame the start-up benchmark asks for.
HostConfig Desktop(const char* name, const RunSetup& run) {
  HostConfig c;
  c.name = name;
  c.assetsPath = run.assets;
  c.dataPath = run.data;
  c.width = run.width;
  c.height = run.height;
  c.offline = run.offline;
  c.device = run.player ? HostDevice::Desktop : HostDevice::Sandbox;
  c.audio = run.player ? HostAudio::Mixer : HostAudio::Null;
  c.step = run.player ? HostStep::Measured : HostStep::Fixed;
  c.screen = run.window ? HostScreen::Window : HostScreen::Headless;
  c.stopAtFirstFrameWhenAsked = true;
  return c;
}

}  // namespace

HostConfig Game(const RunSetup& run) {
  HostConfig c = Desktop("game", run);
  c.clock = HostClock::Wall;
  c.scenes = RegisterGameScenes;
  c.firstScene = kSplashScene;
  c.firstArt = SplashFirstArt();
  if (run.debug) c.debugButtons = HostDebugButtons::TopRight;
  return c;
}

HostConfig Level(const RunSetup& run, const std::string& scene, const std::string& character) {
  HostConfig c = Desktop("level", run);
  if (run.player) c.clock = HostClock::Wall;
  c.monetizationObjects = true;
  c.firstScene = character.empty() ? (scene.empty() ? std::string(salon_scene::kFirstLevel) : scene)
                                   : salon_scene::SceneName(character);
  // Every level, and the selection its buttons go back to; a character without a level
  // in the game yet gets hers.
  c.scenes = [character, name = c.firstScene](eng::Engine& engine) {
    RegisterGameScenes(engine);
    if (character.empty()) return;
    for (const auto& def : engine.registeredScenes()) {
      if (def.name == name) return;
    }
    engine.RegisterScene(name, [character](eng::Engine& e) { salon_scene::Build(e, character); });
  };
  if (run.debug) c.debugButtons = HostDebugButtons::TopRight;
  return c;
}

HostConfig Startup(const RunSetup& run, bool adTest) {
  HostConfig c = Desktop(adTest ? "ad test" : "splash", run);
  c.clock = HostClock::Wall;
  if (adTest) {
    c.scenes = [](eng::Engine& engine) {
      RegisterGameScenes(engine);
      RegisterAdTestScene(engine);
    };
    c.firstScene = kAdTestScene;
  } else {
    c.scenes = RegisterGameScenes;  // the splash goes on to "Selection"
    c.firstScene = kSplashScene;
    c.firstArt = SplashFirstArt();
  }
  if (run.debug) c.debugButtons = HostDebugButtons::TopLeft;
  return c;
}

HostConfig AdsDemo(const RunSetup& run) {
  HostConfig c = Desktop("ads demo", run);
  c.stopAtFirstFrameWhenAsked = false;
  c.clock = HostClock::Wall;
  c.monetizationObjects = true;
  return c;
}

HostConfig Web(const RunSetup& run, const std::string& scene, const std::string& character) {
  HostConfig c = scene.empty() && character.empty() ? Game(run) : Level(run, scene, character);
  c.name = "web " + c.name;
  c.clock = HostClock::Free;  // a frame each time the browser asks for one
  c.stopAtFirstFrameWhenAsked = false;
  return c;
}

HostConfig Soak(const RunSetup& run) {
  HostConfig c = Desktop("soak", run);
  c.stopAtFirstFrameWhenAsked = false;
  c.screen = HostScreen::Events;
  c.clock = HostClock::Simulated;
  c.logFile = false;  // the monitor reads the lines as they come
  c.scenes = [](eng::Engine& engine) {
    RegisterGameScenes(engine);
    RegisterAdTestScene(engine);
  };
  c.firstScene = kSplashScene;
  return c;
}

}  // namespace host_configs
