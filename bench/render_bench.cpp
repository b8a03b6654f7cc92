// Cost of drawing a frame on the headless software back-end at 1280 x 720.
//   BM_DrawSprites2000   2,000 sprites through our renderer (sorting, transforms,
//                        culling, texture cache)
//   BM_BareSdlDraw2000   the same draw list as plain SDL calls: the floor
//   BM_SalonFrame        a salon-like frame: full-screen background, 40 blended locks
//                        (axis-aligned, or rotated with /1), 290 small sprites
// After the runs it prints the ratio of the first two (aim: at most 1.15). The
// allocs/frame counter counts heap allocations in steady frames (there should be none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Builds seeded scenes, draws them on the headless back-end and times whole frames. Both
// 2,000-sprite benchmarks take their pixels from SpritePixels and their positions from DrawList,
// so their times can be compared; the two engine benchmarks share AddCamera and DrawFrames.
// RatioReporter stores the time per iteration of each run in Times(), which main reads after the
// runs to print the ratio.
constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int kSprites = 2000;
constexpr int kTextures = 4;
constexpr int kSize = 48;

// A soft-edged disc in one of four colours: alpha blending on every pixel.
std::vector<std::uint8_t> SpritePixels(int variant) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = (x + 0.5F) / kSize * 2 - 1;
      float dy = (y + 0.5F) / kSize * 2 - 1;
      // The squared distance from the centre is about 0 in the middle, where 1.2 clamps to 1
      // (alpha 255). Alpha starts to fall beyond 0.2 and reaches 0 at 1.2, so the corners, at
      // about 1.92, are fully transparent.
      float a = eng::Clamp01(1.2F - (dx * dx + dy * dy));
      std::uint8_t* p = &px[static_cast<size_t>(y * kSize + x) * 4];
      p[0] = static_cast<std::uint8_t>(variant == 0 ? 255 : 60);
      p[1] = static_cast<std::uint8_t>(variant == 1 ? 255 : 90);
      p[2] = static_cast<std::uint8_t>(variant == 2 ? 255 : 120);
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  }
  return px;
}

struct Placement {
  float x;  // screen pixels, top left of the sprite
  float y;
  int texture;
};

// The fixed seed makes each call return the same list, which is what lets the renderer and the
// plain SDL loop draw identical frames. Subtracting kSize keeps sprites inside the frame, and i %
// kTextures changes texture at each sprite.
std::vector<Placement> DrawList() {
  std::vector<Placement> out;
  eng::Rng rng(42);
  out.reserve(kSprites);
  for (int i = 0; i < kSprites; ++i) {
    out.push_back(
        {static_cast<float>(rng.Range(0, kW - kSize)), static_cast<float>(rng.Range(0, kH - kSize)), i % kTextures});
  }
  return out;
}

std::map<std::string, double>& Times() {
  static std::map<std::string, double> times;
  return times;
}

// 100 pixels per world unit, the camera at the origin.
eng::Camera& AddCamera(eng::Engine& e) {
  eng::GameObject& go = e.CreateObject("Main Camera");
  go.tag = "MainCamera";
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<eng::Camera>();
  // Half the view height in world units: 720 / 200 = 3.6, so 7.2 units span 720 pixels. WorldOf
  // relies on this scale and on the camera's position.
  cam.orthographicSize = kH / 200.0F;
  return cam;
}

// Turns a top-left corner in screen pixels into the world position of the rectangle's centre,
// flipping y because screen y grows downwards. A 48 x 48 sprite at (0, 0) lands at (-6.16, 3.36).
eng::Vec3 WorldOf(float sx, float sy, float w, float h) {
  return {(sx + w / 2 - kW / 2.0F) / 100.0F, (kH / 2.0F - (sy + h / 2)) / 100.0F, 0};
}

// The timed loop: one warm frame (uploads, first sort), then a frame per iteration,
// with the heap allocations and the quads of the steady frames, averaged.
void DrawFrames(benchmark::State& state, eng::Engine& engine, eng::RenderSystem& rs) {
  rs.OnRender(engine);
  rs.Present();
  // Read after the warm frame, so that allocations made by set-up and first use stay out of the
  // count.
  const long long allocs = bench::AllocationCount();
  long long frames = 0;
  double quads = 0;
  for (auto _ : state) {
    rs.OnRender(engine);
    rs.Present();
    quads += static_cast<double>(rs.device()->stats().quads);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(std::max(1LL, frames));
  state.counters["quads"] = benchmark::Counter(quads, benchmark::Counter::kAvgIterations);
}

void BM_DrawSprites2000(benchmark::State& state) {
  eng::Debug::SetEchoToStderr(false);
  eng::EngineConfig cfg;
  cfg.screenWidth = kW;
  cfg.screenHeight = kH;
  eng::Engine engine(cfg);
  eng::RenderSystem rs(engine, eng::CreateHeadlessDevice(kW, kH));
  AddCamera(engine);
  std::vector<eng::SpriteRef> sprites;
  sprites.reserve(kTextures);
  for (int t = 0; t < kTextures; ++t) sprites.push_back(eng::sprites::FromPixels("s", kSize, kSize, SpritePixels(t)));
  int order = 0;
  for (const Placement& p : DrawList()) {
    auto& sr = engine.CreateObject("s").AddComponent<eng::SpriteRenderer>();
    sr.sprite = sprites[static_cast<size_t>(p.texture)];
    // A distinct order per sprite fixes the drawing order to list order, as in the SDL loop;
    // overlapping blended sprites would otherwise be free to stack differently.
    sr.sortingOrder = order++;
    sr.transform().SetPosition(WorldOf(p.x, p.y, kSize, kSize));
  }
  DrawFrames(state, engine, rs);
}
BENCHMARK(BM_DrawSprites2000)->Unit(benchmark::kMillisecond);

void BM_BareSdlDraw2000(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> tex;
  for (int t = 0; t < kTextures; ++t) {
    std::vector<std::uint8_t> px = SpritePixels(t);
    std::vector<Uint32> argb(static_cast<std::size_t>(kSize) * kSize);
    for (size_t i = 0; i < argb.size(); ++i) {
      // Packs the R, G, B, A bytes into one ARGB8888 word: 60, 255, 120 with alpha 255 becomes
      // 0xFF3CFF78.
      argb[i] = (Uint32{px[i * 4 + 3]} << 24U) | (Uint32{px[i * 4]} << 16U) | (Uint32{px[i * 4 + 1]} << 8U) |
                Uint32{px[i * 4 + 2]};
    }
    SDL_Texture* x = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    // The last argument is the length of a row in bytes, 48 * 4 = 192, not in pixels.
    SDL_UpdateTexture(x, nullptr, argb.data(), kSize * 4);
    SDL_SetTextureBlendMode(x, SDL_BLENDMODE_BLEND);
    tex.push_back(x);
  }
  std::vector<Placement> list = DrawList();
  SDL_Rect src{0, 0, kSize, kSize};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
    SDL_RenderClear(r);
    for (const Placement& p : list) {
      SDL_FRect dst{p.x, p.y, kSize, kSize};
      SDL_RenderCopyF(r, tex[static_cast<size_t>(p.texture)], &src, &dst);
    }
    // SDL may queue draw calls; flushing makes the software renderer carry them out inside the
    // timed iteration.
    SDL_RenderFlush(r);
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are released
  // in that order.
  for (SDL_Texture* x : tex) SDL_DestroyTexture(x);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlDraw2000)->Unit(benchmark::kMillisecond);

void BM_SalonFrame(benchmark::State& state) {
  eng::Debug::SetEchoToStderr(false);
  bool rotated = state.range(0) != 0;
  eng::EngineConfig cfg;
  cfg.screenWidth = kW;
  cfg.screenHeight = kH;
  eng::Engine engine(cfg);
  eng::RenderSystem rs(engine, eng::CreateHeadlessDevice(kW, kH));
  AddCamera(engine);
  auto& bg = engine.CreateObject("Bg").AddComponent<eng::SpriteRenderer>();
  bg.sprite = eng::sprites::Solid("bg", kW, kH, {200, 180, 220, 255});
  // Below the locks (0 to 39) and the small sprites (50), so the background is drawn first.
  bg.sortingOrder = -100;
  std::vector<std::uint8_t> lock(std::size_t{60} * 220 * 4);
  for (size_t i = 0; i < std::size_t{60} * 220; ++i) {
    lock[i * 4] = 120;
    lock[i * 4 + 1] = 70;
    lock[i * 4 + 2] = 30;
    // Columns 0 to 7 and 53 to 59 of each 60-pixel row get alpha 90, the rest 230. No pixel is
    // opaque, so the whole lock needs blending.
    lock[i * 4 + 3] = static_cast<std::uint8_t>((i % 60) < 8 || (i % 60) > 52 ? 90 : 230);
  }
  auto lockSprite = eng::sprites::FromPixels("lock", 60, 220, lock, {0.5F, 1.0F});
  eng::Rng rng(3);
  for (int i = 0; i < 40; ++i) {
    auto& sr = engine.CreateObject("Hair").AddComponent<eng::SpriteRenderer>();
    sr.sprite = lockSprite;
    sr.sortingOrder = i;
    sr.transform().SetPosition({rng.Range(-1.5F, 1.5F), rng.Range(0.5F, 2.5F), 0});
    // The angle comes from the same generator as the positions, so with /1 the later positions
    // come from different draws than with /0.
    if (rotated) sr.transform().SetRotationZ(rng.Range(-40.0F, 40.0F));
  }
  auto small = eng::sprites::FromPixels("small", kSize, kSize, SpritePixels(1));
  for (int i = 0; i < 290; ++i) {
    auto& sr = engine.CreateObject("Item").AddComponent<eng::SpriteRenderer>();
    sr.sprite = small;
    sr.sortingOrder = 50;
    sr.transform().SetLocalScale({0.66F, 0.66F, 1});
    sr.transform().SetPosition({rng.Range(-6.2F, 6.2F), rng.Range(-3.4F, 3.4F), 0});
  }
  DrawFrames(state, engine, rs);
}
BENCHMARK(BM_SalonFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the time per iteration of each run for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Skips aggregate rows such as means, and runs without iterations, which would divide by
      // zero. A later run of the same name replaces the earlier time.
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        Times()[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto& t = Times();
  // A command-line filter can leave out either benchmark, and then no ratio is printed. count() is
  // asked first because operator[] would insert a zero entry.
  if (t.count("BM_DrawSprites2000") != 0 && t.count("BM_BareSdlDraw2000") != 0 && t["BM_BareSdlDraw2000"] > 0) {
    std::printf("ratio BM_DrawSprites2000 / BM_BareSdlDraw2000 = %.3f (aim: <= 1.15)\n",
                t["BM_DrawSprites2000"] / t["BM_BareSdlDraw2000"]);
  }
  return 0;
}
