/*
 * Runs particle systems by frames or by direct Simulate calls and checks their count, motion,
 * colour and random numbers. MakeSpray gives several tests a looping emitter with random ranges,
 * while the gravity and burst tests fix speed and lifetime so that the outcome can be worked out
 * by hand. Checks that compare two runs first make sure particles exist, since empty runs would
 * match for the wrong reason.
 */
#include <vector>

#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace {
// At 40 particles a second, living 0.5 to 1 s, the spray settles at about 20 to 40 live ones. The
// engine owns the returned system.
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

// Flattens each live particle into x, y and size. The values are copied out because the engine,
// and the system with it, ends with this function.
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
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, RunSpray(5));
  EXPECT_NE(a, RunSpray(6));
}

TEST_F(RenderTest, ParticlesDoNotDisturbTheGameRandomNumbers) {
  eng::Engine other(Config());
  eng::FrameDriver d(other);
  auto& ps = MakeSpray(engine);
  driver.Step(10);
  d.Step(10);
  ASSERT_GT(ps.particleCount(), 0);
  // Both engines must start from the same seed and run the same 10 frames. Had the spray drawn
  // from the game's generator, the next numbers would differ.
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
  EXPECT_FLOAT_EQ(ps.time(), t);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  driver.Step();
  // Not an exact count, because some particles may die during this frame.
  EXPECT_LE(ps.particleCount(), alive) << "no new particles after Stop";
  // Longer than the longest lifetime, 1.0 s.
  driver.StepSeconds(1.1F);
  EXPECT_EQ(ps.particleCount(), 0) << "the live ones finish their lives";
  ps.Play();
  driver.Step(5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 0);
  ps.gameObject().SetActive(false);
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
    ps.Stop(/*clear=*/true);  // only the one emitted below
    ps.main.simulationSpace = c.space;
    // With no start speed, gravity alone moves the particle; the lifetime of 10 s keeps it alive
    // through the step.
    ps.main.startSpeed = 0.0F;
    ps.main.startLifetime = 10.0F;
    ps.main.gravityModifier = 1.0F;
    ps.Emit(1);
    // One single step, with velocity updated before position: v = 9.81 * 0.5 = 4.905, drop = 4.905
    // * 0.5 = 2.4525, so y ends at -0.4525. Two steps of 0.25 s would drop only about 1.84.
    ps.Simulate(0.5F);
    ASSERT_EQ(ps.particleCount(), 1);
    eng::Vec3 at = ps.WorldPosition(ps.particles().front());
    EXPECT_NEAR(at.x, 1.0F, 1e-4F);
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
  // Seven particles at 0 s and two at 0.1 s. The last die at about 0.6 s, well before the 0.9 s
  // stepped in total.
  ps.emission.bursts = {{0.0F, 7}, {0.1F, 2}};
  driver.Step();
  ASSERT_EQ(ps.particleCount(), 7);
  EXPECT_EQ(ps.particles()[0].color, eng::Color(1, 0, 0));
  // Drawn as soft dots in the start colour: the centre of the dot is red.
  eng::Color32 c = Pixel(100, 50);
  EXPECT_GT(c.r, 200);
  EXPECT_EQ(c.g, 0);
  driver.StepSeconds(0.1F);
  // 7 + 2: the first burst lives 0.5 s, so it is still there.
  EXPECT_EQ(ps.particleCount(), 9);
  EXPECT_LT(ps.particles()[0].velocity.y, 0.0F) << "gravity pulls down";
  driver.StepSeconds(0.8F);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying()) << "a finished one-shot stops once its particles are gone";
}
