// One full frame of the salon level, logic and headless drawing together, at 1280 x 720
// on the software renderer: the level as the game builds it (generated art, Emma's 20
// locks, the persistent monetization objects).
//   BM_FullLevelFrame      the dryer held and circling the head: every lock blows and
//                          re-layers, the dryer air runs, the character is in her dryer pose
//   BM_FullLevelFrameIdle  nobody touching: breathing, blinking, idle gestures
// The draws counter is the average number of world draws of a timed frame.
// Loading the level (Emma's), once the art and the files are read: the old scene goes,
// the new one is made and woken (its first frame is not part of it).
//   BM_LoadSalonScene         from its scene file with her parts applied (as the game loads it)
//   BM_ParseSalonSceneFile    reading and parsing the scene file alone (once per run)
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/HostConfigs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/RenderSystem.h"
#include "salon/MainController.h"
#include "scenes/SalonScene.h"

namespace {

struct Level {
  Level() : host(Config(data)) {
    host.driver().Step();  // begun
  }
  ~Level() {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  // The level as a script opens it, offscreen at 1280 x 720.
  static HostConfig Config(const std::string& data) {
    eng::Debug::SetEchoToStderr(false);
    RunSetup run;
    run.assets = SALON_GAME_ASSETS;
    run.data = data;
    return host_configs::Level(run, "", "");
  }
  // Reference-screen pixels (1920 x 1080) on the 1280 x 720 target.
  static eng::Vec2 At(float x, float y) { return {x * 1280.0F / 1920.0F, y * 720.0F / 1080.0F}; }
  [[nodiscard]] eng::RenderSystem& render() { return *host.render(); }

  std::string data = eng::files::MakeTempDir("level_bench");
  Host host;
  eng::FrameDriver& driver = host.driver();  // a step is a whole frame, presented
};

void BM_FullLevelFrame(benchmark::State& state) {
  Level level;
  MainController& mc = *MainController::instance;
  mc.Left_Click();  // the drying stage
  mc.Blower_Click();
  level.driver.Press(Level::At(1250, 330));
  level.driver.Step();
  float angle = 0.0F;
  double draws = 0;
  for (auto _ : state) {
    angle += 0.05F;
    level.driver.MoveTo(Level::At(960 + 330 * std::cos(angle), 360 + 200 * std::sin(angle)));
    level.driver.Step();
    draws += level.render().lastWorldDraws();
  }
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullLevelFrame)->Unit(benchmark::kMillisecond);

void BM_FullLevelFrameIdle(benchmark::State& state) {
  Level level;
  double draws = 0;
  for (auto _ : state) {
    level.driver.Step();
    draws += level.render().lastWorldDraws();
  }
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullLevelFrameIdle)->Unit(benchmark::kMillisecond);

// The level's load as the game runs it: a scene load of the level over the persistent
// objects, with the previous copy of it unloaded first.
void LoadLevel(benchmark::State& state, const char* scene) {
  Level level;
  eng::Engine& engine = level.host.engine();
  engine.LoadSceneNow(scene);  // the art and the files are read once per run
  for (auto _ : state) engine.LoadSceneNow(scene);
  state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}

void BM_LoadSalonScene(benchmark::State& state) { LoadLevel(state, "Salon_Emma"); }
BENCHMARK(BM_LoadSalonScene)->Unit(benchmark::kMillisecond);

void BM_ParseSalonSceneFile(benchmark::State& state) {
  const std::string path = eng::files::Join(SALON_GAME_ASSETS, salon_scene::kSceneFile);
  for (auto _ : state) {
    auto text = eng::files::ReadAll(path);
    benchmark::DoNotOptimize(nlohmann::json::parse(*text));
  }
}
BENCHMARK(BM_ParseSalonSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
