/*
 * Runs particle systems inside a real engine and checks what they emit, how the particles move and
 * die, and what reaches the screen. Tests advance time either through a frame driver, which steps
 * the whole engine, or by calling Simulate on one system for an exact time step. The spray helper
 * supplies a randomised emitter for the replay and play/stop tests, while the other tests set
 * fixed values so that counts and positions can be worked out by hand. The last part loads
 * out-of-range settings from scene JSON and compares both the reported line and the value kept.
 */
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"

namespace {
// The component belongs to the object created in the engine, so the returned reference must not
// outlive that engine. Speed, lifetime and size are ranges, which gives the seed something to
// vary. The longest lifetime, 1 s, is what later waits have to exceed.
eng::ParticleSystem& MakeSpray(eng::Engine& e) {
  eng::GameObject& go = e.CreateObject("Spray");
  auto& ps = go.AddComponent<eng::ParticleSystem>();
  ps.main.startSpeed = {1.0F, 3.0F};
  ps.main.startLifetime = {0.5F, 1.0F};
  ps.main.startSize = {0.05F, 0.1F};
  ps.main.gravityModifier = 0.5F;
  ps.emission.rateOverTime = 40.0F;
  ps.shape.angle = 60.0F;
  return ps;
}

// Builds a new engine on every call, so the seed is the only input that differs between runs. The
// result is flat, three floats per particle (x, y, size), copied out because the engine and its
// particles are gone on return.
std::vector<float> RunSpray(std::uint64_t seed) {
  eng::EngineConfig c;
  c.seed = seed;
  eng::Engine e(c);
  eng::FrameDriver d(e);
  auto& ps = MakeSpray(e);
  d.Step(30);
  std::vector<float> out;
  for (const eng::Particle& p : ps.particles()) {
    out.push_back(p.position.x);
    out.push_back(p.position.y);
    out.push_back(p.size);
  }
  return out;
}
}  // namespace

TEST(ParticleTest, ReplaysExactlyFromTheEngineSeed) {
  eng::Debug::SetEchoToStderr(false);
  std::vector<float> a = RunSpray(5);
  // Two empty runs would compare equal, so the replay check means something only once particles
  // exist.
  ASSERT_FALSE(a.empty());
  // Vector equality compares length and every float exactly, with no tolerance.
  EXPECT_EQ(a, RunSpray(5));
  // Shows that the seed really reaches the particles; a fixed sequence would pass the line above.
  EXPECT_NE(a, RunSpray(6));
}

TEST_F(RenderTest, ParticlesDoNotDisturbTheGameRandomNumbers) {
  // The control engine runs the same number of frames but has no spray.
  eng::Engine other(Config());
  eng::FrameDriver d(other);
  auto& ps = MakeSpray(engine);
  driver.Step(10);
  d.Step(10);
  ASSERT_GT(ps.particleCount(), 0);
  // One draw from each is enough: had the spray taken numbers from the engine's generator, its
  // sequence would be ahead of the control's.
  EXPECT_EQ(engine.random().NextU32(), other.random().NextU32());
}

TEST_F(RenderTest, PlayStopAndIsPlaying) {
  auto& ps = MakeSpray(engine);
  ps.main.gravityModifier = 0;
  driver.Step(10);
  EXPECT_TRUE(ps.isPlaying()) << "plays when shown";
  int alive = ps.particleCount();
  EXPECT_GT(alive, 3);
  float t = ps.time();
  ps.Play();  // playing a running system keeps it running
  // An unchanged time shows that Play did not restart the running system.
  EXPECT_FLOAT_EQ(ps.time(), t);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  driver.Step();
  // At most, not equal: some particles may reach the end of their lives during this very step.
  EXPECT_LE(ps.particleCount(), alive) << "no new particles after Stop";
  // Just over the spray's longest lifetime of 1 s, so even the youngest particle has expired.
  driver.StepSeconds(1.1F);
  EXPECT_EQ(ps.particleCount(), 0) << "the live ones finish their lives";
  ps.Play();
  driver.Step(5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 0);
  ps.gameObject().SetActive(false);
  // Checked without stepping a frame: the clearing happens within SetActive itself.
  EXPECT_EQ(ps.particleCount(), 0) << "hiding clears";
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderTest, GravityPullsDownTheWorldWhateverTheEmitterIsTurnedOrScaledTo) {
  struct Case {
    const char* label;
    eng::SimulationSpace space;
    float rotationZ;
    float scale;
  };
  const Case cases[] = {
      {"local, upright", eng::SimulationSpace::Local, 0.0F, 1.0F},
      {"local, turned a quarter", eng::SimulationSpace::Local, 90.0F, 1.0F},
      {"local, upside down and doubled", eng::SimulationSpace::Local, 180.0F, 2.0F},
      {"world, turned a quarter", eng::SimulationSpace::World, 90.0F, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::GameObject& go = engine.CreateObject("Drop");
    go.transform().SetPosition({1, 2, 0});
    go.transform().SetRotationZ(c.rotationZ);
    go.transform().SetLocalScale({c.scale, c.scale, 1});
    auto& ps = go.AddComponent<eng::ParticleSystem>();
    // A system starts playing by itself once added, so it is stopped and emptied first to keep the
    // count at exactly one.
    ps.Stop(/*clear=*/true);  // only the one emitted below
    ps.main.simulationSpace = c.space;
    ps.main.startSpeed = 0.0F;
    ps.main.startLifetime = 10.0F;
    ps.main.gravityModifier = 1.0F;
    ps.Emit(1);
    ps.Simulate(0.5F);
    ASSERT_EQ(ps.particleCount(), 1);
    // Particle positions are kept in the simulation space, so they are converted before being
    // compared with world coordinates.
    eng::Vec3 at = ps.WorldPosition(ps.particles().front());
    EXPECT_NEAR(at.x, 1.0F, 1e-4F);
    // Velocity is updated before position: v = 9.81 * 0.5 = 4.905, moved by 4.905 * 0.5 = 2.4525,
    // so y ends at -0.4525. Moving first, or using g t^2 / 2, would give another result. The
    // doubled, upside-down case must land there too.
    EXPECT_NEAR(at.y, 2.0F - 9.81F * 0.25F, 1e-3F);  // v = g t, one step of 0.5 s
    engine.DestroyImmediate(go);
  }
}

TEST_F(RenderTest, BurstsOneShotsGravityAndStartColourShowOnScreen) {
  MakeCamera();
  eng::GameObject& go = engine.CreateObject("Celebration");
  auto& ps = go.AddComponent<eng::ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.2F;
  ps.main.startLifetime = 0.5F;
  ps.main.startSpeed = 0.0F;
  ps.main.startSize = 0.4F;
  ps.main.gravityModifier = 1.0F;
  ps.main.startColor = eng::Color(1, 0, 0);
  ps.endAlpha = 1.0F;
  ps.emission.rateOverTime = 0;
  // Each entry is a time and a count: 7 at the start and 2 more at 0.1 s. With the rate at 0,
  // nothing else adds particles.
  ps.emission.bursts = {{0.0F, 7}, {0.1F, 2}};
  driver.Step();
  ASSERT_EQ(ps.particleCount(), 7);
  EXPECT_EQ(ps.particles()[0].color, eng::Color(1, 0, 0));
  // Drawn as soft dots in the start colour: the centre of the dot is red.
  eng::Color32 c = Pixel(100, 50);
  EXPECT_GT(c.r, 200);
  EXPECT_EQ(c.g, 0);
  driver.StepSeconds(0.1F);
  // 7 + 2: the first burst lives 0.5 s, so it is still there when the second fires.
  EXPECT_EQ(ps.particleCount(), 9);
  EXPECT_LT(ps.particles()[0].velocity.y, 0.0F) << "gravity pulls down";
  // The second burst, fired at about 0.1 s, dies at about 0.6 s; this runs to about 0.9 s, past
  // the 0.2 s duration as well.
  driver.StepSeconds(0.8F);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying()) << "a finished one-shot stops once its particles are gone";
}

// Settings made in code far past what a system can show: every frame stays bounded (a
// rate of 1e30 once counted its particles one at a time, a burst long before the start
// or with the largest count fired its cycles without end, overflowing their count), and
// no system holds more than it may.
TEST_F(RenderTest, NoSettingMakesAFrameOfEmissionRunWithoutBound) {
  struct Case {
    const char* label{};
    int maxParticles{};
    float rate{};
    eng::ParticleBurst burst;  // count 0: none
  };
  constexpr int kMost = std::numeric_limits<int>::max();
  const Case cases[] = {
      {"a rate of 1e30", 1000, 1e30F, {0.0F, 0}},
      {"the largest count every 0.01 s", 1000, 0.0F, {0.0F, kMost, 0, 0.01F}},
      {"a burst 3e38 s before the start", 1000, 0.0F, {-3e38F, 5, 0, 0.01F}},
      {"every 0.0001 s for an hour", 1000, 0.0F, {0.0F, 1, 0, 0.0001F}},
      {"room for every particle there is", kMost, 1e30F, {0.0F, kMost, 0, 0.01F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::GameObject& go = engine.CreateObject("Flood");
    auto& ps = go.AddComponent<eng::ParticleSystem>();
    ps.main.maxParticles = c.maxParticles;
    ps.main.startLifetime = 100.0F;
    ps.emission.rateOverTime = c.rate;
    // Skipped for the rate-only case, whose count of 0 stands for no burst.
    if (c.burst.count != 0) ps.emission.bursts = {c.burst};
    ps.Play();
    // Two ordinary frames, then one of an hour. At an interval of 0.0001 s that single frame spans
    // 36 million firings, and it is 36 times the particle lifetime, yet the system must still end
    // up exactly full.
    for (int frame = 0; frame < 3; ++frame) ps.Simulate(frame == 2 ? 3600.0F : 1.0F / 60.0F);
    EXPECT_EQ(ps.particleCount(), std::min(c.maxParticles, eng::kMaxParticles));
    // The system is already full, so this must add nothing; simply adding the request to the live
    // count would overflow an int.
    ps.Emit(kMost);
    EXPECT_EQ(ps.particleCount(), std::min(c.maxParticles, eng::kMaxParticles));
    engine.DestroyImmediate(go);
  }
}

// The same numbers from a scene file: each taken as the nearest it may be, with one
// error line naming the file, the object and the field.
struct ParticleField {
  // Also becomes the test name's suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* system;  // the ParticleSystem's fields in the file
  const char* issue;   // the whole line
  // Reads the field back after loading. Integer fields are cast to float, which is exact for
  // limits as large as 1000000.
  float (*taken)(const eng::ParticleSystem&);
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const ParticleField& f, std::ostream* os) { *os << f.name; }

// RenderTest is already a test fixture, so only the parameter interface is added here.
class ParticleFields : public RenderTest, public ::testing::WithParamInterface<ParticleField> {};

TEST_P(ParticleFields, OutsideTheirLimitsAreTakenAtTheNearestWithOneLine) {
  eng::RegisterRenderTypes();
  const ParticleField& f = GetParam();
  eng::SceneLoadOptions o;
  o.source = "scenes/Fx.json";
  o.log = false;
  eng::SceneLoad load = eng::scenefile::Load(
      engine,
      nlohmann::json::parse(std::string(R"({"objects": [{"name": "Spray", "components": [{"ParticleSystem": )") +
                            f.system + "}]}]}"),
      o);
  // Exactly one issue, so a case may put only one field out of range. HugeBurst's cycles of 0, for
  // instance, lies within 0..1000000 and adds no second line.
  ASSERT_EQ(load.issues.size(), 1U);
  EXPECT_EQ(load.issues[0].Text(), f.issue);
  auto* ps = load.Find("Spray")->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  const float taken = f.taken(*ps);
  const std::string text = f.issue;
  // Takes the text after the last space, so "taken as 0.001" yields "0.001", which must match the
  // loaded value as formatted by Str. The expected line therefore has to end with the bare value.
  EXPECT_EQ(text.substr(text.rfind(' ') + 1), eng::Str(taken)) << "the value the line names is the one taken";
  driver.Step(3);
  EXPECT_LE(ps->particleCount(), eng::kMaxParticles);
}

// To add a case, give the JSON, the full expected line and a reader for the same field; the final
// lambda turns the case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleFields,
    ::testing::Values(
        ParticleField{
            "NegativeMaxParticles", R"({"main": {"maxParticles": -5}})",
            "scenes/Fx.json: Spray: ParticleSystem.main.maxParticles: -5 is out of range 0..10000; taken as 0",
            [](const eng::ParticleSystem& p) { return static_cast<float>(p.main.maxParticles); }},
        ParticleField{"HugeRate", R"({"emission": {"rateOverTime": 1e30}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.rateOverTime: 1e+30 is out of range 0..10000; "
                      "taken as 10000",
                      [](const eng::ParticleSystem& p) { return p.emission.rateOverTime; }},
        ParticleField{"HugeBurst", R"({"emission": {"bursts": [{"count": 2147483647, "cycles": 0}]}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.bursts[0].count: 2147483647 is out of range "
                      "0..10000; taken as 10000",
                      [](const eng::ParticleSystem& p) { return static_cast<float>(p.emission.bursts[0].count); }},
        ParticleField{"NegativeCount", R"({"emission": {"bursts": [{"count": -3}]}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.bursts[0].count: -3 is out of range 0..10000; "
                      "taken as 0",
                      [](const eng::ParticleSystem& p) { return static_cast<float>(p.emission.bursts[0].count); }},
        ParticleField{"NegativeCycles", R"({"emission": {"bursts": [{"cycles": -2}]}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.bursts[0].cycles: -2 is out of range "
                      "0..1000000; taken as 0",
                      [](const eng::ParticleSystem& p) { return static_cast<float>(p.emission.bursts[0].cycles); }},
        ParticleField{"BurstBeforeTheStart", R"({"emission": {"bursts": [{"time": -3e38, "cycles": 0}]}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.bursts[0].time: -3e+38 is out of range "
                      "0..3600; taken as 0",
                      [](const eng::ParticleSystem& p) { return p.emission.bursts[0].time; }},
        ParticleField{"NoInterval", R"({"emission": {"bursts": [{"cycles": 0, "interval": 0}]}})",
                      "scenes/Fx.json: Spray: ParticleSystem.emission.bursts[0].interval: 0 is out of range "
                      "0.001..3600; taken as 0.001",
                      [](const eng::ParticleSystem& p) { return p.emission.bursts[0].interval; }}),
    [](const auto& p) { return std::string(p.param.name); });
