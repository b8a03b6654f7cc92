// Moving sprites as SDL's own testsprite2 draws them, through our engine and renderer:
// a 640 x 480 window (the video driver SDL_VIDEODRIVER names; the performance table
// uses "dummy"), SDL's software renderer, N copies of one 32 x 32 alpha-keyed sprite,
// each moving one pixel a frame in x and / or y and bouncing off the window's edges,
// the grey background cleared every frame. One iteration is one whole frame: the
// engine's tick (a Bouncer component per sprite moves it; the renderer sorts and draws)
// and the present. scripts/perf-table.sh sets SALON_SPRITE_PNG (testsprite2's icon.bmp
// as a PNG) and runs testsprite2 with the same sprite count beside it.
//   BM_MovingSprites/N   N sprites (100, 1,000, 5,000, 10,000)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr float kPixelsPerUnit = 100.0F;

// testsprite2's motion, in whole window pixels: bounce back when leaving the window.
class Bouncer : public eng::Component {
 public:
  int x = 0;
  int y = 0;
  int vx = 0;
  int vy = 0;
  int w = 0;
  int h = 0;

  void Update() override {
    x += vx;
    if (x < 0 || x >= kW - w) {
      vx = -vx;
      x += vx;
    }
    y += vy;
    if (y < 0 || y >= kH - h) {
      vy = -vy;
      y += vy;
    }
    Place();
  }
  // The sprite's top left at (x, y) window pixels, with the camera of AddCamera.
  void Place() {
    const float cx = (static_cast<float>(x) + static_cast<float>(w) / 2.0F - kW / 2.0F) / kPixelsPerUnit;
    const float cy = (kH / 2.0F - (static_cast<float>(y) + static_cast<float>(h) / 2.0F)) / kPixelsPerUnit;
    transform().SetPosition({cx, cy, 0.0F});
  }
};

eng::SpriteRef TestSprite() {
  const char* path = std::getenv("SALON_SPRITE_PNG");
  if (path != nullptr && *path != '\0') {
    if (auto s = eng::sprites::Load(path, {0.5F, 0.5F}, kPixelsPerUnit)) return s;
  }
  // Without testsprite2's icon: a 32 x 32 disc whose outside is transparent.
  std::vector<std::uint8_t> px(std::size_t{32} * 32 * 4);
  for (int i = 0; i < 32 * 32; ++i) {
    const int dx = i % 32 - 16;
    const int dy = i / 32 - 16;
    const bool in = dx * dx + dy * dy < 15 * 15;
    px[static_cast<std::size_t>(i) * 4] = 255;
    px[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(in ? 200 : 0);
    px[static_cast<std::size_t>(i) * 4 + 2] = 0;
    px[static_cast<std::size_t>(i) * 4 + 3] = static_cast<std::uint8_t>(in ? 255 : 0);
  }
  return eng::sprites::FromPixels("disc", 32, 32, std::move(px), {0.5F, 0.5F}, kPixelsPerUnit);
}

void BM_MovingSprites(benchmark::State& state) {
  eng::Debug::SetEchoToStderr(false);
  eng::WindowOptions options;
  options.title = "sprite_bench";
  options.width = kW;
  options.height = kH;
  options.resizable = false;
  options.software = true;
  std::string error;
  auto device = eng::CreateWindowDevice(options, &error);
  if (!device) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  state.SetLabel(device->name());
  eng::EngineConfig cfg;
  cfg.screenWidth = kW;
  cfg.screenHeight = kH;
  eng::Engine engine(cfg);
  eng::RenderSystem rs(engine, std::move(device));
  eng::FrameDriver driver(engine);
  eng::GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.orthographicSize = kH / (2.0F * kPixelsPerUnit);
  camera.backgroundColor = eng::Color::Hex(0xA0A0A0);

  const eng::SpriteRef sprite = TestSprite();
  eng::Rng rng(2);
  for (int i = 0; i < state.range(0); ++i) {
    eng::GameObject& go = engine.CreateObject("Sprite");
    go.AddComponent<eng::SpriteRenderer>().sprite = sprite;
    auto& b = go.AddComponent<Bouncer>();
    b.w = sprite->rect.w;
    b.h = sprite->rect.h;
    b.x = rng.Range(0, kW - b.w);
    b.y = rng.Range(0, kH - b.h);
    while (b.vx == 0 && b.vy == 0) {
      b.vx = rng.Range(-1, 2);
      b.vy = rng.Range(-1, 2);
    }
    b.Place();
  }
  driver.Step();  // begun, uploaded, sorted
  rs.Present();
  for (auto _ : state) {
    driver.Step();
    rs.Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["quads"] = rs.device()->stats().quads;
}
BENCHMARK(BM_MovingSprites)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
