// Cost of one physics step in a salon-sized load: 500 trigger boxes (the hair locks)
// and one 7-point edge (a comb stroke) whose points are replaced at every step as it
// sweeps across them, with every contact begin / stay / end delivered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DSystem.h"

namespace {

class Counter : public eng::Component {
 public:
  long long reports = 0;
  void OnTriggerEnter2D(eng::Collider2D& /*other*/) override { ++reports; }
  void OnTriggerStay2D(eng::Collider2D& /*other*/) override { ++reports; }
  void OnTriggerExit2D(eng::Collider2D& /*other*/) override { ++reports; }
};

struct Scene {
  // Boxes of 0.4 x `height` on a grid of `spacing`: they overlap their neighbours
  // when taller than the spacing, as hair locks do.
  Scene(float spacing, float height) {
    eng::Debug::SetEchoToStderr(false);
    for (int i = 0; i < 500; ++i) {
      eng::GameObject& go = engine.CreateObject("Hair");
      go.SetLayer(10 + i % 9);
      const int column = i % 25, row = i / 25;
      go.transform().SetPosition({static_cast<float>(column) * spacing, static_cast<float>(row) * spacing, 0});
      auto& box = go.AddComponent<eng::BoxCollider2D>();
      box.SetTrigger(true);
      box.SetSize({0.4F, height});
    }
    eng::GameObject& comb = engine.CreateObject("Comb");
    edge = &comb.AddComponent<eng::EdgeCollider2D>();
    edge->SetTrigger(true);
    counter = &comb.AddComponent<Counter>();
  }

  // The pointer zigzags over the grid; the edge holds its newest seven positions.
  void MoveStroke() {
    float width = 25.0F;  // steps of 0.1 over x 0 .. 25, then back
    t += 0.1F;
    float row = static_cast<float>(static_cast<int>(t / width));
    float x = static_cast<int>(row) % 2 == 0 ? t - row * width : width - (t - row * width);
    // along a row of locks, wobbling across it
    points.emplace_back(x * 0.5F, std::fmod(row, 20.0F) * 0.5F + 0.25F * std::sin(t * 3.0F));
    if (points.size() > 7) points.erase(points.begin());
    if (points.size() >= 2) edge->SetPoints(points);
  }

  eng::Engine engine;
  eng::Physics2DSystem physics{engine};
  eng::EdgeCollider2D* edge = nullptr;
  Counter* counter = nullptr;
  std::vector<eng::Vec2> points;
  float t = 0.0F;
};

void RunSteps(benchmark::State& state, float height, bool hairMeetsHair) {
  Scene s(0.5F, height);
  if (!hairMeetsHair) {
    for (int a = 10; a < 19; ++a) {
      for (int b = 10; b < 19; ++b) s.physics.IgnoreLayerCollision(a, b, true);
    }
  }
  for (int i = 0; i < 50; ++i) {  // warm up: the stroke has its seven points
    s.MoveStroke();
    s.physics.OnFixedStep(s.engine, 0.02F);
  }
  long long before = s.counter->reports;
  std::size_t contacts = 0;
  for (auto _ : state) {
    s.MoveStroke();
    s.physics.OnFixedStep(s.engine, 0.02F);
    contacts += s.physics.contactCount();
  }
  state.counters["stroke_reports_per_step"] =
      benchmark::Counter(static_cast<double>(s.counter->reports - before) / static_cast<double>(state.iterations()));
  state.counters["contacts_per_step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}

// The target: at most 0.2 ms a step. Boxes apart from each other.
void BM_Contacts500(benchmark::State& state) { RunSteps(state, 0.4F, true); }
BENCHMARK(BM_Contacts500)->Unit(benchmark::kMicrosecond);

// Hair-like: overlapping locks, whose own contacts the matrix either keeps or drops.
void BM_Contacts500Overlapping(benchmark::State& state) { RunSteps(state, 1.6F, true); }
BENCHMARK(BM_Contacts500Overlapping)->Unit(benchmark::kMicrosecond);
void BM_Contacts500OverlappingLocksIgnored(benchmark::State& state) { RunSteps(state, 1.6F, false); }
BENCHMARK(BM_Contacts500OverlappingLocksIgnored)->Unit(benchmark::kMicrosecond);

// A head of hair at scale: `n` locks (trigger boxes 0.45 x 2, as the level makes them)
// piled over a 4 x 4 area, each on one of the nine colour layers that never meet each
// other, all moving at every step as the character leans, with the comb's stroke edge
// sweeping through them. Every lock overlaps hundreds of others; only the stroke's
// contacts are reported. Aim: 3,000 locks within one 16.7 ms frame.
void BM_Contacts(benchmark::State& state) {
  eng::Debug::SetEchoToStderr(false);
  const auto n = static_cast<int>(state.range(0));
  eng::Engine engine;
  eng::Physics2DSystem physics{engine};
  for (int a = 10; a < 19; ++a) {
    for (int b = 10; b < 19; ++b) physics.IgnoreLayerCollision(a, b, true);
  }
  eng::Rng random(7);
  std::vector<eng::Transform*> locks;
  std::vector<eng::Vec2> rest;
  for (int i = 0; i < n; ++i) {
    eng::GameObject& go = engine.CreateObject("Hair");
    go.SetLayer(10 + i % 9);
    const eng::Vec2 at{random.Range(-2.0F, 2.0F), random.Range(-2.0F, 2.0F)};
    go.transform().SetPosition({at.x, at.y, 0});
    go.transform().SetRotationZ(random.Range(150.0F, 210.0F));
    auto& box = go.AddComponent<eng::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({0.45F, 2.0F});
    box.SetOffset({0.0F, 0.6F});
    locks.push_back(&go.transform());
    rest.push_back(at);
  }
  eng::GameObject& comb = engine.CreateObject("Comb");
  auto& edge = comb.AddComponent<eng::EdgeCollider2D>();
  edge.SetTrigger(true);
  auto& counter = comb.AddComponent<Counter>();
  std::vector<eng::Vec2> stroke;
  float t = 0.0F;
  auto step = [&] {
    t += 0.02F;
    const float lean = 0.05F * std::sin(t * 2.0F);
    for (std::size_t i = 0; i < locks.size(); ++i) locks[i]->SetPosition({rest[i].x + lean, rest[i].y, 0});
    stroke.emplace_back(3.0F * std::sin(t * 1.3F), 3.0F * std::cos(t * 0.7F));
    if (stroke.size() > 7) stroke.erase(stroke.begin());
    if (stroke.size() >= 2) edge.SetPoints(stroke);
    physics.OnFixedStep(engine, 0.02F);
  };
  for (int i = 0; i < 10; ++i) step();  // the stroke has its seven points
  const long long before = counter.reports;
  for (auto _ : state) step();
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["stroke_reports_per_step"] =
      benchmark::Counter(static_cast<double>(counter.reports - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Contacts)->Arg(500)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pointer probe: every collider under a point among the 500.
void BM_OverlapPointAll500(benchmark::State& state) {
  Scene s(0.5F, 1.6F);
  s.physics.OnFixedStep(s.engine, 0.02F);
  float x = 0.0F;
  std::size_t found = 0;
  for (auto _ : state) {
    x = x > 12.0F ? 0.0F : x + 0.37F;
    found += eng::Physics2D::OverlapPointAll({x, 3.1F}).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapPointAll500)->Unit(benchmark::kMicrosecond);

}  // namespace
