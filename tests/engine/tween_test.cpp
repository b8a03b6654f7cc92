/*
 * Drives tweens through an engine whose frames last a sixtieth of a second, so frame counts stand
 * for exact times: 30 steps are half a second. The tests start a tween on a transform or on a
 * plain float, step the driver, then compare the animated value with the ease formula worked out
 * by hand. Some also count the tweens still active, since a finished, killed or orphaned tween has
 * to leave the engine's list. The ease curves are checked apart from the engine, as pure functions
 * of progress.
 */
#include "EngineFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

namespace {
// Target for tweens built from a getter and a setter, which need no object in the engine.
struct Value {
  float v = 0;
};
}  // namespace

TEST_F(EngineTest, TweenUsesOutQuadByDefaultAndReachesItsTarget) {
  auto& go = engine.CreateObject("t");
  eng::tw::DOScale(go.transform(), 2.0F, 1.0F);
  // Scale runs from 1 to 2, and 1 - (1 - 0.5)^2 = 0.75, hence 1.75 below.
  driver.Step(30);  // half way: out-quad gives 0.75 of the way
  EXPECT_NEAR(go.transform().localScale().x, 1.75F, 1e-3);
  // 61 frames in total, one more than the 60 the tween lasts, so rounding in the summed time
  // cannot leave it unfinished.
  driver.Step(31);
  EXPECT_FLOAT_EQ(go.transform().localScale().y, 2.0F);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0U);
}

struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  float expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase; without it a failure shows raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name << " at " << c.t << ": " << c.expected; }
class EaseTest : public ::testing::TestWithParam<EaseCase> {};
TEST_P(EaseTest, CurvesMatchTheirFormulas) {
  // For instance InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutCubic at 0.5 is 1 - 0.5^3 =
  // 0.875.
  EXPECT_NEAR(eng::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}
// The last argument turns the case name into the test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25F, 0.25F},
                                           EaseCase{"InQuad", Ease::InQuad, 0.5F, 0.25F},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.5F, 0.75F},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.25F, 0.125F},
                                           EaseCase{"OutCubic", Ease::OutCubic, 0.5F, 0.875F},
                                           EaseCase{"OutBounce", Ease::OutBounce, 1.0F, 1.0F},
                                           EaseCase{"OutBack", Ease::OutBack, 0.0F, 0.0F},
                                           EaseCase{"InSine", Ease::InSine, 1.0F, 1.0F}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EngineTest, YoyoLoopsComeBackAndRestartLoopsEndAtTheTarget) {
  auto& a = engine.CreateObject("a");
  auto& b = engine.CreateObject("b");
  eng::tw::DOScale(a.transform(), 1.1F, 0.4F).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  // Three loops of 0.2 s end after 36 frames, before the 48 stepped below; a Restart loop finishes
  // at 3, not back at 1.
  eng::tw::DOScale(b.transform(), 3.0F, 0.2F).SetLoops(3, LoopType::Restart).SetEase(Ease::Linear);
  driver.Step(24);  // 0.4 s: yoyo at its peak
  EXPECT_NEAR(a.transform().localScale().x, 1.1F, 1e-3);
  driver.Step(24);
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0F);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 3.0F);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0U);
}

TEST_F(EngineTest, KillPauseAndPlayByTarget) {
  auto& go = engine.CreateObject("t");
  int completed = 0;
  eng::tw::DOMove(go.transform(), Vec3{10, 0, 0}, 1.0F).OnComplete([&] { ++completed; });
  eng::tw::DOScale(go.transform(), 5.0F, 1.0F);
  driver.Step(6);
  EXPECT_EQ(eng::tw::Pause(go), 2);
  float x = go.transform().position().x;
  driver.Step(6);
  EXPECT_FLOAT_EQ(go.transform().position().x, x);
  EXPECT_EQ(eng::tw::Play(go), 2);
  driver.Step(1);
  EXPECT_GT(go.transform().position().x, x);

  // Completing moves both tweens to their end values and runs OnComplete once, although only 7 of
  // 60 frames have played.
  EXPECT_EQ(engine.tweens().Kill(go.handle(), /*complete=*/true), 2);
  EXPECT_FLOAT_EQ(go.transform().position().x, 10.0F);
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 5.0F);
  EXPECT_EQ(completed, 1);

  // Killing through the handle, without completing, leaves the object wherever the last frame put
  // it.
  auto t = eng::tw::DOMove(go.transform(), Vec3{0, 0, 0}, 1.0F);
  driver.Step(3);
  t.Kill();
  float stopped = go.transform().position().x;
  driver.Step(3);
  EXPECT_FLOAT_EQ(go.transform().position().x, stopped);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(EngineTest, ATweenMadeRightAfterAKillRunsOnceAFrame) {
  // Kill and start again in one frame (a background dropping in anew), and a tween
  // started by the OnComplete of the one that ends: both at their own speed.
  auto& go = engine.CreateObject("t");
  eng::tw::DOMoveX(go.transform(), 5.0F, 1.0F);
  driver.Step(6);
  eng::tw::Kill(go);
  go.transform().SetPosition({0, 0, 0});
  // From 0 to 6 in 60 frames gives 3 after 30; a tween advanced twice a frame would already be at
  // 6.
  eng::tw::DOMoveX(go.transform(), 6.0F, 1.0F).SetEase(Ease::Linear);
  EXPECT_EQ(engine.tweens().CountFor(go.handle()), 1);
  driver.Step(30);
  EXPECT_NEAR(go.transform().position().x, 3.0F, 1e-3);

  auto& chain = engine.CreateObject("chain");
  eng::tw::DOMoveY(chain.transform(), 1.0F, 0.1F).OnComplete([&chain] {
    eng::tw::DOMoveY(chain.transform(), 7.0F, 1.0F).SetEase(Ease::Linear);
  });
  driver.Step(6);  // 0.1 s: the first ends, the second starts from y 1
  driver.Step(30);
  // One frame of the second tween is 6 / 60 = 0.1, so the tolerance allows a start one frame off,
  // while double speed would give 7 and fail.
  EXPECT_NEAR(chain.transform().position().y, 1.0F + 6.0F * 0.5F, 0.11F);
  EXPECT_EQ(engine.tweens().CountFor(chain.handle()), 1);
}

TEST_F(EngineTest, RealTimeTweenRunsAtTimeScaleZeroAndSnappingRounds) {
  Value val;
  eng::tw::To([&] { return val.v; }, [&](float v) { val.v = v; }, 10.0F, 0.5F)
      .SetUpdate(true)
      .SetEase(Ease::Linear)
      .SetSnapping(true);
  driver.SetTimeScale(0);
  driver.Step(10);
  EXPECT_FLOAT_EQ(val.v, 3.0F);  // 10 * (10/30) = 3.33, snapped
  driver.Step(20);
  EXPECT_FLOAT_EQ(val.v, 10.0F);
}

TEST_F(EngineTest, TweenDiesWithItsTarget) {
  auto& go = engine.CreateObject("t");
  eng::tw::DOScale(go.transform(), 2.0F, 1.0F);
  engine.Destroy(go);
  driver.Step(2);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0U);
}

TEST_F(EngineTest, RotationTakesTheShortWayAndZeroDurationIsImmediate) {
  auto& go = engine.CreateObject("t");
  // From 170 to -170 is 20 degrees through 180 or 340 the other way; half of the short way is 180,
  // half of the long way would be 0.
  go.transform().SetRotationZ(170);
  eng::tw::DORotateZ(go.transform(), -170, 1.0F).SetEase(Ease::Linear);
  driver.Step(30);
  EXPECT_NEAR(go.transform().rotationZ(), 180, 1e-3);

  Value val;
  eng::tw::To([&] { return val.v; }, [&](float v) { val.v = v; }, 1.0F, 0.0F);
  driver.Step(1);
  EXPECT_FLOAT_EQ(val.v, 1.0F);
}
