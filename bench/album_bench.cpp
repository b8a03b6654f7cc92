// The album on the selection screen: what its twelve full-screen photos cost to decode,
// and what the main loop sees while the view fills with them. Photos of 1920 x 1080
// RGB, drawn like a salon frame (a gradient backdrop and a crowd of shapes), as the
// level writes them.
//   BM_AlbumDecode/thumbnail  one photo decoded and fitted into 320 pixels (the view's
//                             thumbnail); counter twelve_ms: twelve of them in a row,
//                             what a main-loop decode would stall the screen for
//   BM_AlbumDecode/full       one photo at full size (the large view)
//   BM_AlbumViewFill          the album view shown on a 1920 x 1080 headless screen
//                             until all twelve thumbnails are in, at 60 frames a second
//                             of real time; the time is the longest main-loop frame
//                             (counters: longest_ms, frames the filling took, and
//                             the median frame while filling and without the view
//                             shown). Aim: at most 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dressup/AlbumLoader.h"
#include "dressup/AlbumView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/AppRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "salon/photo/AlbumWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr auto kFrame = std::chrono::microseconds(16667);

// A frame of the game's size: a gradient backdrop with a little grain (the art's
// shading), a crowd of flat shapes over it.
std::string PhotoPng(std::uint64_t seed) {
  eng::Texture t(kW, kH, eng::TextureFormat::RGB24);
  eng::Rng rng(seed);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int grain = rng.Range(0, 4);
      t.SetPixel(
          x, y,
          {static_cast<std::uint8_t>(200 + x / 40 + grain), static_cast<std::uint8_t>(150 + y / 30 + grain), 170, 255});
    }
  }
  for (int i = 0; i < 120; ++i) {
    const int x0 = rng.Range(0, kW - 200);
    const int y0 = rng.Range(0, kH - 200);
    const int w = rng.Range(20, 200);
    const int h = rng.Range(20, 200);
    const eng::Color32 c{static_cast<std::uint8_t>(rng.Range(0, 256)), static_cast<std::uint8_t>(rng.Range(0, 256)),
                         static_cast<std::uint8_t>(rng.Range(0, 256)), 255};
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, c);
  }
  return t.EncodeToPNG();
}

void BM_AlbumDecode(benchmark::State& state, bool thumbnail) {
  eng::Debug::SetEchoToStderr(false);
  const std::string png = PhotoPng(5);
  eng::Texture scratch(1, 1);
  eng::Texture out(1, 1);
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!AlbumLoader::Decode(png, thumbnail ? 320 : 0, thumbnail ? 320 : 0, scratch, out, nullptr)) {
      state.SkipWithError("the photo did not decode");
      break;
    }
    benchmark::DoNotOptimize(out.pixels().data());
  }
  const double each = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["png_kB"] = static_cast<double>(png.size()) / 1024.0;
  if (thumbnail) state.counters["twelve_ms"] = 12.0 * each;
}
BENCHMARK_CAPTURE(BM_AlbumDecode, thumbnail, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlbumDecode, full, false)->Unit(benchmark::kMillisecond);

// A selection-like screen with the album view and an album of twelve photos.
struct AlbumScene {
  AlbumScene() : engine(Config()) {
    eng::Debug::SetEchoToStderr(false);
    const std::string folder = AlbumWriter::Folder(dataPath);
    for (int n = 1; n <= AlbumWriter::kCapacity; ++n) {
      eng::files::WriteAtomic(folder + "/Photo_" + std::to_string(n) + ".png", PhotoPng(static_cast<std::uint64_t>(n)));
    }
    eng::Engine::Batch batch(engine);
    eng::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    auto& backdrop = engine.CreateObject("Backdrop", &canvas.transform()).AddComponent<eng::ui::Image>();
    backdrop.rectTransform().Stretch();
    eng::GameObject& strip = engine.CreateObject("Thumbnails", &canvas.transform());
    auto& rect = strip.AddComponent<eng::ui::RectTransform>();
    rect.sizeDelta = {1780.0F, 520.0F};
    rect.pivot = {0.0F, 1.0F};
    rect.anchoredPosition = {-890.0F, 520.0F};
    auto& large = engine.CreateObject("Large", &canvas.transform()).AddComponent<eng::ui::Image>();
    large.gameObject().SetActive(false);
    view = &engine.CreateObject("Album").AddComponent<AlbumView>();
    view->Thumbnails = rect;
    view->LargeImage = large;
    view->gameObject().SetActive(false);
  }
  ~AlbumScene() {
    std::error_code ec;
    std::filesystem::remove_all(dataPath, ec);
  }

  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.dataPath = eng::files::MakeTempDir("album_bench");
    c.screenWidth = kW;
    c.screenHeight = kH;
    return c;
  }

  // One paced frame; its main-loop time in milliseconds.
  double Frame(Clock::time_point& next) {
    std::this_thread::sleep_until(next);
    next += kFrame;
    const auto start = Clock::now();
    driver.Step();
    presentation->render().Present();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  [[nodiscard]] bool Filled() const {
    for (int i = 0; i < AlbumWriter::kCapacity; ++i) {
      eng::GameObject* cell = view->Cell(i);
      auto* img = cell != nullptr ? cell->GetComponent<eng::ui::Image>() : nullptr;
      if (img == nullptr || !img->sprite) return false;
    }
    return true;
  }

  eng::Engine engine;
  std::string dataPath = engine.persistentDataPath();
  eng::FrameDriver driver{engine};
  std::unique_ptr<eng::ui::Presentation> presentation =
      std::make_unique<eng::ui::Presentation>(engine, eng::CreateHeadlessDevice(kW, kH));
  AlbumView* view = nullptr;
};

void BM_AlbumViewFill(benchmark::State& state) {
  AlbumScene scene;
  scene.driver.Step(3);
  double longest = 0.0;
  double idleMedian = 0.0;
  double fillMedian = 0.0;
  int frames = 0;
  for (auto _ : state) {
    scene.view->gameObject().SetActive(false);
    auto next = Clock::now();
    std::vector<double> idle;
    idle.reserve(9);
    for (int i = 0; i < 9; ++i) idle.push_back(scene.Frame(next));
    std::nth_element(idle.begin(), idle.begin() + 4, idle.end());
    idleMedian = idle[4];

    scene.view->gameObject().SetActive(true);  // reads the folder and starts decoding
    std::vector<double> times;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!scene.Filled() && Clock::now() < deadline) times.push_back(scene.Frame(next));
    if (!scene.Filled()) {
      state.SkipWithError("the thumbnails never came");
      break;
    }
    const double worst = *std::max_element(times.begin(), times.end());
    state.SetIterationTime(worst / 1000.0);
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    fillMedian = times[times.size() / 2];

    longest = std::max(longest, worst);
    frames = static_cast<int>(times.size());
  }
  state.counters["longest_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["idle_median_ms"] = idleMedian;
  state.counters["fill_median_ms"] = fillMedian;
}
BENCHMARK(BM_AlbumViewFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
