/*
 * Drives an Animator through whole frames and checks what it leaves behind: the current state
 * name, the parameters, and the scale, rotation and sprite of the animated objects. SetUp builds
 * one controller that the tests share. A test then sets parameters, steps the driver and reads the
 * result, so the clip times in SetUp and the step lengths in the tests belong together: change one
 * and the expected numbers shift.
 */
#include "platform/render/Animator.h"

#include <memory>

#include "RenderFixture.h"

using eng::AnimatorCondition;
using eng::ConditionMode;

namespace {
// The curve runs from scale 1 at time 0 to `to` at `length`, under the empty path, which the tests
// read back on the animator's own object. With to 2 and length 0.5, the scale is 1.5 after 0.25 s.
eng::ClipRef ScaleClip(const char* name, float to, float length, bool loop) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = name;
  clip->loop = loop;
  clip->curves.push_back({"", eng::AnimProperty::LocalScaleX, {{{0, 1}, {length, to}}}});
  return clip;
}

}  // namespace

// Idle (default) <-> Tool on the bool "ToolAnim"; any state -> Joy on the trigger
// "Joy", back to Idle when Joy has played; "Arm" waves in Joy and swaps its sprite.
class AnimatorTest : public RenderTest {
 protected:
  eng::SpriteRef open = eng::sprites::Solid("open", 2, 2, kWhite);
  eng::SpriteRef shut = eng::sprites::Solid("shut", 2, 2, kBlack);
  eng::GameObject& character = engine.CreateObject("Character");
  eng::GameObject& arm = engine.CreateObject("Arm", &character.transform());
  eng::Animator* animator = nullptr;
  int waves = 0;

  void SetUp() override {
    arm.AddComponent<eng::SpriteRenderer>().sprite = open;
    auto joy = std::make_shared<eng::AnimationClip>();
    joy->name = "Joy";
    joy->loop = false;
    // 90 degrees in 0.5 s is 180 degrees a second. The path "Arm" has to match the name of the
    // child object.
    joy->curves.push_back({"Arm", eng::AnimProperty::LocalRotationZ, {{{0, 0}, {0.5F, 90}}}});
    joy->spriteTracks.push_back({"Arm", {{0, shut}, {0.25F, open}}});
    joy->events.push_back({0.3F, "Wave"});
    auto c = std::make_shared<eng::AnimatorController>();
    // The state names in the transitions must match the AddState calls. The last transition has no
    // condition and leaves on exit time 1.0, one full pass of Joy, so after 0.5 s.
    c->AddBool("ToolAnim")
        .AddTrigger("Joy")
        .AddState("Idle")
        .AddState("Tool", ScaleClip("Tool", 2.0F, 0.5F, true))
        .AddState("Joy", joy)
        .AddTransition("Idle", "Tool", {{"ToolAnim", ConditionMode::If}})
        .AddTransition("Tool", "Idle", {{"ToolAnim", ConditionMode::IfNot}})
        .AddTransition(std::string(eng::AnimatorController::kAnyState), "Joy", {{"Joy", ConditionMode::If}})
        .AddTransition("Joy", "Idle", {}, true, 1.0F);
    animator = &character.AddComponent<eng::Animator>();
    animator->runtimeAnimatorController = c;
    animator->BindEvent("Wave", [this] { ++waves; });
  }
};

TEST_F(AnimatorTest, BoolsMoveBetweenStatesAndStatesWriteDefaults) {
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("ToolAnim", true);
  EXPECT_TRUE(animator->GetBool("ToolAnim"));
  driver.Step();
  EXPECT_TRUE(animator->IsInState("Tool")) << "a parameter set in Update takes effect that frame";
  // 1 + 0.25 / 0.5 = 1.5. The tolerance of 0.05 allows for 0.025 s of clip time, as the scale
  // grows by 2 a second.
  driver.StepSeconds(0.25F);
  EXPECT_NEAR(character.transform().localScale().x, 1.5F, 0.05F);
  animator->SetBool("ToolAnim", false);
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(character.transform().localScale().x, 1.0F) << "Idle does not animate the scale: back to default";
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndExitTimeReturns) {
  driver.Step();
  animator->SetTrigger("Joy");
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "Joy");
  EXPECT_EQ(arm.GetComponent<eng::SpriteRenderer>()->sprite, shut) << "sprite frame at 0";
  // 0.35 s lies past the sprite change at 0.25 and the event at 0.3 but before the end at 0.5. The
  // arm is then near 0.35 * 180 = 63 degrees, inside 60 +/- 5.
  driver.StepSeconds(0.35F);
  EXPECT_EQ(arm.GetComponent<eng::SpriteRenderer>()->sprite, open) << "sprite frame at 0.25";
  EXPECT_NEAR(arm.transform().localRotationZ(), 60.0F, 5.0F);
  EXPECT_EQ(waves, 1) << "the event at 0.3 s fired once";
  driver.StepSeconds(0.25F);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "Joy played to its end, then left by exit time";
  EXPECT_FLOAT_EQ(arm.transform().localRotationZ(), 0.0F);
  // Long enough for a second Joy to reach its event at 0.3 s, which would raise waves to 2.
  driver.StepSeconds(0.5F);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was used up: no second Joy";
  EXPECT_EQ(waves, 1);
}

TEST_F(AnimatorTest, RebindResetsStateParametersAndPose) {
  animator->SetBool("ToolAnim", true);
  driver.StepSeconds(0.3F);
  ASSERT_TRUE(animator->IsInState("Tool"));
  ASSERT_GT(character.transform().localScale().x, 1.2F);
  animator->Rebind();
  // Read without a step in between: Rebind has to reset state, parameters and pose at once.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("ToolAnim"));
  EXPECT_FLOAT_EQ(character.transform().localScale().x, 1.0F);
  // Rebind then set: the new value holds (the dryer pose pattern).
  animator->SetBool("ToolAnim", true);
  driver.Step();
  EXPECT_TRUE(animator->IsInState("Tool"));
}

TEST_F(AnimatorTest, DisabledAnimatorsFreezeAndRestartWhenEnabled) {
  animator->SetBool("ToolAnim", true);
  driver.StepSeconds(0.2F);
  animator->SetEnabled(false);
  // Taken after disabling. A running clip would move the scale on from about 1.4 towards 1.8 in
  // the next 0.2 s.
  float scale = character.transform().localScale().x;
  driver.StepSeconds(0.2F);
  EXPECT_FLOAT_EQ(character.transform().localScale().x, scale);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("ToolAnim"));
  // With this flag set before the disable, the state survives the off and on below, where the
  // first round fell back to Idle.
  animator->keepAnimatorStateOnDisable = true;
  animator->SetBool("ToolAnim", true);
  driver.Step();
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Tool"));
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  eng::LogCapture log;
  animator->SetBool("Nope", true);
  animator->SetTrigger("ToolAnim");  // a bool, not a trigger
  animator->Play("Missing");
  driver.Step();
  EXPECT_TRUE(log.Contains("parameter 'Nope' does not exist"));
  EXPECT_TRUE(log.Contains("'ToolAnim' is of another type"));
  EXPECT_TRUE(log.Contains("state 'Missing' could not be found"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}
