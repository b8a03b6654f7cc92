/*
 * Runs an animator on a small two-object scene, stepping frames and checking state names, poses,
 * sprites and event counts against the times in hand-built clips. The shared fixture wires the
 * controller; each test then sets parameters and steps the driver, since a parameter moves the
 * state machine only when a frame runs. The second half writes one faulty clip per case into a
 * JSON file, loads it through the resource store and compares the error text and the mended state.
 */
#include "platform/render/Animator.h"

#include <filesystem>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderTypes.h"

using eng::AnimatorCondition;
using eng::ConditionMode;

namespace {
// The curve starts at 1, the resting scale, so entering the state causes no jump. The value then
// climbs evenly to `to` at `length`, which lets a test work out the scale from the elapsed time.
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
  // Members are initialised in the order they are declared, so `character` has to stay above
  // `arm`, whose initialiser takes its transform as parent.
  eng::GameObject& character = engine.CreateObject("Character");
  eng::GameObject& arm = engine.CreateObject("Arm", &character.transform());
  eng::Animator* animator = nullptr;
  int waves = 0;

  void SetUp() override {
    arm.AddComponent<eng::SpriteRenderer>().sprite = open;
    auto joy = std::make_shared<eng::AnimationClip>();
    joy->name = "Joy";
    joy->loop = false;
    // 90 degrees in 0.5 s is 180 degrees a second; this last key also gives the clip its length,
    // as none is set.
    joy->curves.push_back({"Arm", eng::AnimProperty::LocalRotationZ, {{{0, 0}, {0.5F, 90}}}});
    joy->spriteTracks.push_back({"Arm", {{0, shut}, {0.25F, open}}});
    joy->events.push_back({0.3F, "Wave"});
    auto c = std::make_shared<eng::AnimatorController>();
    // Transitions find states and parameters by name, and "Joy" names both a trigger and a state.
    // The last transition has no condition: its exit time of 1.0 counts in clip lengths, so Joy is
    // left after one pass of 0.5 s, not after a second.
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
    // The name must match the clip's event exactly; `waves` counts the calls.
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
  // Half of the 0.5 s clip gives 1 + (2 - 1) * 0.5 = 1.5. The tolerance of 0.05 is worth 0.025 s
  // of play, room for a frame of 1/60 s more or less.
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
  // 0.35 s lies past the sprite key at 0.25 and the event at 0.3 but short of the end at 0.5. The
  // arm should be near 0.35 * 180 = 63 degrees, within the 55 to 65 accepted below.
  driver.StepSeconds(0.35F);
  EXPECT_EQ(arm.GetComponent<eng::SpriteRenderer>()->sprite, open) << "sprite frame at 0.25";
  EXPECT_NEAR(arm.transform().localRotationZ(), 60.0F, 5.0F);
  EXPECT_EQ(waves, 1) << "the event at 0.3 s fired once";
  // Brings the total to 0.6 s, past the clip's end at 0.5.
  driver.StepSeconds(0.25F);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "Joy played to its end, then left by exit time";
  EXPECT_FLOAT_EQ(arm.transform().localRotationZ(), 0.0F);
  // Long enough for a second Joy to reach its event at 0.3 s, so a trigger still set would show in
  // `waves` too.
  driver.StepSeconds(0.5F);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was used up: no second Joy";
  EXPECT_EQ(waves, 1);
}

TEST_F(AnimatorTest, RebindResetsStateParametersAndPose) {
  animator->SetBool("ToolAnim", true);
  // Must stay below 0.5 s: the clip loops, and the scale would fall back to 1 there. At 0.3 s it
  // is about 1 + 0.3 / 0.5 = 1.6.
  driver.StepSeconds(0.3F);
  ASSERT_TRUE(animator->IsInState("Tool"));
  // Asserted first, because the checks after Rebind would prove nothing if the scale had not
  // moved.
  ASSERT_GT(character.transform().localScale().x, 1.2F);
  animator->Rebind();
  // No step comes between: Rebind puts back state, parameters and pose at once.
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
  float scale = character.transform().localScale().x;
  driver.StepSeconds(0.2F);
  EXPECT_FLOAT_EQ(character.transform().localScale().x, scale);
  animator->SetEnabled(true);
  // Read before any step, so it is the enabling itself that resets state and parameters.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("ToolAnim"));
  animator->keepAnimatorStateOnDisable = true;
  // Has to be set again, as the enabling above cleared it; the step then enters Tool, so there is
  // a state other than the default to keep.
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
  // Had the mistyped SetTrigger set the bool after all, this step would move Idle to Tool and the
  // last check would fail.
  driver.Step();
  EXPECT_TRUE(log.Contains("parameter 'Nope' does not exist"));
  EXPECT_TRUE(log.Contains("'ToolAnim' is of another type"));
  EXPECT_TRUE(log.Contains("state 'Missing' could not be found"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// A looping clip far shorter than a frame (1e-30 s) passes its event a few times a frame
// at most: it once queued the event for every pass, which never ended.
TEST_F(AnimatorTest, AClipShorterThanAFrameCallsItsEventAFewTimesAFrameAtMost) {
  auto tiny = std::make_shared<eng::AnimationClip>();
  tiny->name = "Tiny";
  // Set directly on the clip, past the file loader, which would raise so short a length to 0.001
  // s.
  tiny->length = 1e-30F;
  tiny->events.push_back({0.0F, "Wave"});
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Tiny", tiny);
  // Replaces the fixture's controller on the same animator; the "Wave" binding made in SetUp still
  // counts.
  animator->runtimeAnimatorController = c;
  driver.Step(10);
  EXPECT_GT(waves, 0);
  // Each frame's advance, and the first frame's entry into the state besides.
  EXPECT_LE(waves, 11 * eng::Animator::kMaxEventPassesPerAdvance);
}

// Animation files: a clip that cannot play as written is mended as far as it can be (a
// length clamped, keys sorted) or its track (or the whole clip) left out, with one error
// line naming the file and the field; a file nested past the limit of outside data is
// refused.
using State = eng::AnimatorController::State;

struct ClipCase {
  const char* name;
  const char* clip;                // the one state's clip
  const char* line;                // what the error line says after the file's name
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  bool (*mended)(const State& s);  // null: the file is refused
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class AnimationFileClips : public ::testing::TestWithParam<ClipCase> {};

// A mended clip loads with its one complaint in the log, whereas a refused file yields a null
// controller and puts the complaint in `error`, so the two branches look in different places.
TEST_P(AnimationFileClips, AreMendedOrLeftOutWithOneLine) {
  eng::Debug::SetEchoToStderr(false);
  const ClipCase& c = GetParam();
  const std::string dir = eng::files::MakeTempDir("animation_files");
  std::filesystem::create_directories(dir + "/animations");
  // Controllers are kept for the run by name: each case has one of its own.
  const std::string name = std::string("Bad") + c.name;
  const std::string file = dir + "/animations/" + name + ".json";
  // Wraps the clip in a controller with a single state, hence the "states[0].clip" at the head of
  // the field paths in the expected lines.
  ASSERT_TRUE(eng::files::WriteAtomic(file, std::string(R"({"states": [{"name": "Only", "clip": )") + c.clip + "}]}"));
  eng::ResourceStore resources;
  resources.SetAssetsRoot(dir);
  eng::LogCapture log;
  std::string error;
  eng::ControllerRef controller = eng::LoadController(resources, name, &error);
  if (c.mended == nullptr) {
    EXPECT_FALSE(controller);
    EXPECT_EQ(error, file + " " + c.line);
  } else {
    ASSERT_TRUE(controller) << error;
    // An assertion, since the next line indexes the first entry; it also catches a fault reported
    // twice.
    ASSERT_EQ(log.Lines().size(), 1U) << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Lines()[0], "Animation " + file + ": " + c.line);
    ASSERT_EQ(controller->states.size(), 1U);
    EXPECT_TRUE(c.mended(controller->states[0]));
  }
  // The error_code overload keeps a failed clean-up from throwing.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The case holds a bare pointer, so the text lives in a static string that lasts for the run. Its
// 100000 open brackets are far beyond the limit of 64 levels.
const char* DeepClip() {
  static const std::string deep = R"({"events": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  return deep.c_str();
}

// Case names become both test names and file names, so they must be unique and made of letters,
// digits or underscores. NegativeLength shows how a length of 0 works: Duration() then comes from
// the last key or event, here 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationFileClips,
    ::testing::Values(
        ClipCase{"TinyLength", R"({"length": 1e-30, "events": [{"time": 0, "function": "Wave"}]})",
                 "states[0].clip.length: the clip lasts 1e-30 s, less than 0.001 s; taken as 0.001",
                 [](const State& s) { return s.clip->length == 0.001F; }},
        ClipCase{"TinyLastKey", R"({"curves": [{"property": "LocalScaleX", "keys": [[0, 1], [1e-20, 2]]}]})",
                 "states[0].clip.length: the clip lasts 1e-20 s, less than 0.001 s; taken as 0.001",
                 [](const State& s) { return s.clip->Duration() == 0.001F; }},
        ClipCase{"NegativeLength", R"({"length": -2, "events": [{"time": 0.5, "function": "Wave"}]})",
                 "states[0].clip.length: -2 is out of range 0..3600; taken as 0",
                 [](const State& s) { return s.clip->length == 0.0F && s.clip->Duration() == 0.5F; }},
        ClipCase{"NothingToPlay", R"({"name": "Empty", "loop": false})",
                 "states[0].clip: a clip without keys or events plays nothing; the state has no clip",
                 [](const State& s) { return s.clip == nullptr; }},
        ClipCase{"CurveWithoutKeys",
                 R"({"curves": [{"property": "LocalScaleX"}, {"property": "LocalScaleY", "keys": [[0, 1]]}]})",
                 "states[0].clip.curves[0]: a track without keys; left out",
                 [](const State& s) {
                   // The remaining track moves down to index 0, while the error line keeps the
                   // index it had in the file.
                   return s.clip->curves.size() == 1 && s.clip->curves[0].property == eng::AnimProperty::LocalScaleY;
                 }},
        ClipCase{"SpriteTrackWithoutKeys",
                 R"({"spriteTracks": [{"path": "Arm", "keys": []}], "events": [{"time": 1, "function": "Wave"}]})",
                 "states[0].clip.spriteTracks[0]: a track without keys; left out",
                 [](const State& s) { return s.clip->spriteTracks.empty() && s.clip->events.size() == 1; }},
        ClipCase{"UnsortedKeys", R"({"curves": [{"property": "LocalScaleX", "keys": [[0, 1], [2, 3], [1, 2]]}]})",
                 "states[0].clip.curves[0].keys: the keys are not in time order; sorted by time",
                 [](const State& s) {
                   const auto& k = s.clip->curves[0].curve.keys;
                   // Sorting must move each value with its time: [0, 1], [2, 3], [1, 2] becomes
                   // (0, 1), (1, 2), (2, 3). Halfway between the last two, at 1.5, the curve gives
                   // 2 + 0.5 * (3 - 2) = 2.5.
                   return k.size() == 3 && k[1].time == 1.0F && k[1].value == 2.0F &&
                          s.clip->curves[0].curve.Evaluate(1.5F) == 2.5F;
                 }},
        ClipCase{"NestedPastTheLimit", DeepClip(), "nests deeper than 64 levels", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });
