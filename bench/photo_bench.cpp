// The photo must not stall the game. A salon-like frame at 1920 x 1080 on the headless
// software back-end (full-screen background, 300 sprites, the level's controller and
// camera controller); each iteration takes one whole photo, from the capture request
// until the picture is shown, the hidden buttons are back and the file is written, at
// 60 frames a second of real time (the write runs beside the frames, as on a device).
//   BM_PhotoCaptureFrame  the longest main-loop frame of a capture (the time reported is
//                         its mean over the captures); as counters, the longest of the
//                         worst capture with the frame before and the frame after it,
//                         how many frames that capture spanned, and the median frame of
//                         the scene without a capture. Aim: longest at most 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "salon/MainController.h"
#include "salon/photo/CameraController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr auto kFrame = std::chrono::microseconds(16667);

struct PhotoScene {
  PhotoScene() : engine(Config()) {
    eng::Debug::SetEchoToStderr(false);
    eng::Debug::SetEnabled(false);
    eng::Engine::Batch batch(engine);
    eng::GameObject& camGo = engine.CreateObject("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<eng::Camera>().orthographicSize = 5.0F;
    camera = &camGo.AddComponent<CameraController>();

    // A background over the whole view and a crowd of sprites: a frame worth capturing.
    auto& bg = engine.CreateObject("Bg").AddComponent<eng::SpriteRenderer>();
    bg.sprite = eng::sprites::Solid("bg", 1920, 1080, {200, 170, 150, 255}, {0.5F, 0.5F}, 108.0F);
    bg.sortingOrder = -10;
    eng::Rng rng(9);
    for (int i = 0; i < 40; ++i) {
      auto& sr = engine.CreateObject("Part").AddComponent<eng::SpriteRenderer>();
      auto shade = static_cast<std::uint8_t>(rng.Range(0, 256));
      sr.sprite = eng::sprites::Solid("part", 40, 80, {shade, 90, 160, 255});
      sr.transform().SetPosition({rng.Range(-8.5F, 8.5F), rng.Range(-4.5F, 4.5F), 0.0F});
    }

    mc = &engine.CreateObject("MainController").AddComponent<MainController>();
    mc->_CameraController = camera;
    buttons = &engine.CreateObject("Buttons");
    mc->ObjtoFalse.emplace_back(buttons);
    mc->FinalImg = engine.CreateObject("FinalImg").AddComponent<eng::ui::Image>();
  }

  // One paced frame; its main-loop time in milliseconds.
  double Frame(Clock::time_point& next, bool request = false) {
    std::this_thread::sleep_until(next);
    next += kFrame;
    auto start = Clock::now();
    if (request) {
      mc->ObjctFalse(false);
      camera->TakeAutoScreenShot();
    }
    driver.Step();
    render->Present();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  ~PhotoScene() {
    std::error_code ec;
    std::filesystem::remove_all(dataPath, ec);
  }

  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.dataPath = eng::files::MakeTempDir("photo_bench");
    c.screenWidth = kW;
    c.screenHeight = kH;
    return c;
  }

  eng::Engine engine;
  std::string dataPath = engine.persistentDataPath();
  eng::FrameDriver driver{engine, 1.0F / 60.0F};
  std::unique_ptr<eng::RenderSystem> render =
      std::make_unique<eng::RenderSystem>(engine, eng::CreateHeadlessDevice(kW, kH));
  CameraController* camera = nullptr;
  MainController* mc = nullptr;
  eng::GameObject* buttons = nullptr;
};

void BM_PhotoCaptureFrame(benchmark::State& state) {
  PhotoScene scene;
  scene.driver.Step(3);
  double longest = 0.0;
  double before = 0.0;
  double after = 0.0;
  double idleMedian = 0.0;
  int frames = 0;
  for (auto _ : state) {
    auto next = Clock::now();
    std::vector<double> idle;
    idle.reserve(9);
    for (int i = 0; i < 9; ++i) idle.push_back(scene.Frame(next));
    std::nth_element(idle.begin(), idle.begin() + 4, idle.end());
    idleMedian = idle[4];

    std::vector<double> times{scene.Frame(next)};  // the frame before the request
    times.push_back(scene.Frame(next, true));
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (scene.camera->Saving() && Clock::now() < deadline) times.push_back(scene.Frame(next));
    times.push_back(scene.Frame(next));  // the frame after the save
    if (scene.camera->Saving() || !scene.buttons->activeSelf()) {
      state.SkipWithError("the photo was never saved");
      break;
    }
    auto worst = std::max_element(times.begin() + 1, times.end() - 1);
    state.SetIterationTime(*worst / 1000.0);
    if (*worst > longest) {  // the counters tell the worst capture of the run
      longest = *worst;
      before = *(worst - 1);
      after = *(worst + 1);
      frames = static_cast<int>(times.size()) - 2;
    }
  }
  state.counters["longest_ms"] = longest;
  state.counters["before_ms"] = before;
  state.counters["after_ms"] = after;
  state.counters["idle_median_ms"] = idleMedian;
  state.counters["capture_frames"] = frames;
}
BENCHMARK(BM_PhotoCaptureFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
