// Cost of one engine frame with a realistic load: 1,000 objects of 3 components each,
// 100 running tweens and 100 running sequences. Also counts heap allocations in the
// steady frames (there should be none).
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct Spinner : eng::Component {
  float angle = 0;
  void Update() override {
    angle += 90.0F * eng::Time::deltaTime();
    transform().SetLocalRotationZ(angle);
  }
};
struct Bobber : eng::Component {
  float t = 0;
  void FixedUpdate() override { t += eng::Time::deltaTime(); }
  void LateUpdate() override { transform().SetLocalPosition({t, 0, 0}); }
};
struct Pulse : eng::Component {
  int beats = 0;
  eng::Routine Beat() {
    for (;;) {
      co_await eng::WaitForSeconds{0.05F};
      ++beats;
    }
  }
};

void BM_EngineFrame1000(benchmark::State& state) {
  eng::Debug::SetEchoToStderr(false);
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto& go = engine.CreateObject("obj");
    go.AddComponent<Spinner>();
    go.AddComponent<Bobber>();
    auto& p = go.AddComponent<Pulse>();
    if (i < 100) {
      p.StartCoroutine(p.Beat());
      eng::tw::DOScale(go.transform(), 2.0F, 1.0F).SetLoops(-1, eng::LoopType::Yoyo);
    }
  }
  for (int i = 0; i < 5; ++i) engine.Tick(1.0F / 60.0F);  // past every Start
  long long before = bench::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    engine.Tick(1.0F / 60.0F);
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                          static_cast<double>(std::max(frames, 1LL)));
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
