// The level controller: stages and arrows, tool selection, sounds on release, the face,
// the pointer tracker, and the two bubble sequences on the game clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SalonFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/CircleCollider2D.h"
#include "salon/BubbleWork.h"

using salon_test::Fields;
using salon_test::NameOf;

namespace {

// Inherits the finished level from the SalonTest constructor and adds the first frame, so a test
// body starts at stage 0 with its components begun.
class Controller : public SalonTest {
 protected:
  // The first frame runs here and not in a constructor, so a derived fixture can still alter the
  // scene before the controller begins. StageSlide relies on this.
  void SetUp() override { Begin(); }

  LoadingAd& loading() { return *objects.loading; }

  // A foam bubble as the sponge makes them, listed in the controller.
  BubbleWork& AddBubble(eng::Vec3 at) {
    // Static, so the prefab is built on the first call and shared by later ones, across tests too.
    // It must not capture anything belonging to one test's engine.
    static const eng::PrefabRef kBubble = eng::MakePrefab("Bubble", [](eng::GameObject& root) {
      auto& c = root.AddComponent<eng::CircleCollider2D>();
      root.AddComponent<BubbleWork>().circleCollider = c;
    });
    eng::GameObject& go = engine.Instantiate(*kBubble, at, 0.0F);
    auto* b = go.GetComponent<BubbleWork>();
    // The bubble is listed by hand because DestroyBubbles and BlowerDirection work from this list.
    // A bubble left out of it would not be cleared.
    mc->spawnedObjects.emplace_back(b);
    return *b;
  }

  // A Ref turns false once its object is destroyed, so tests that outlive a bubble must hold a Ref
  // and not the plain reference AddBubble returns.
  static bool Alive(const eng::Ref<BubbleWork>& b) { return static_cast<bool>(b); }
};

// --- Stages ------------------------------------------------------------------------------

TEST_F(Controller, ForwardStepsShowOneContainerAndFollowTheArrowRules) {
  // After a forward step to stage s: back arrow shown for 1..3, hidden from 4; forward
  // arrow hidden only at 7; the foam goes at every step to stage 4 and beyond.
  for (int s = 1; s <= 7; ++s) {
    // Bubbles from steps 1 to 3 stay alive, so the step to stage 4 finds four in the list. Later
    // steps find just the new one.
    eng::Ref<BubbleWork> bubble = AddBubble({0.0F, 1.0F, 0.0F});
    // Left_Click is the forward step: it raises the stage and reports "RightClick". Right_Click
    // lowers the stage and reports "LeftClick".
    mc->Left_Click();
    SCOPED_TRACE("stage " + std::to_string(s));
    EXPECT_EQ(Stage(), s);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stages[i]->activeSelf(), i == s) << "container " << i;
    EXPECT_EQ(mc->Leftbtn->activeSelf(), s <= 3);
    EXPECT_EQ(mc->rightBtn->activeSelf(), s < 7);
    // Long enough for the slowest case. At stage 4 the fourth bubble is told to go at 0.03 s and
    // shrinks for 0.2 s, so it is gone by about 0.23 s.
    driver.StepSeconds(0.5F);
    EXPECT_EQ(Alive(bubble), s < 4);
  }
  std::vector<std::string> expected(7, R"({"Progression":{"Emma":"RightClick"}})");
  EXPECT_EQ(ProgressionEvents(), expected);
}

TEST_F(Controller, BackStepsHideTheBackArrowAtStageZeroAndReportLeftClick) {
  mc->Left_Click();
  mc->Left_Click();
  // The stage goes 2, 1, 0 over the two back steps. The back arrow has to survive the first and
  // vanish on the second.
  mc->Right_Click();
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(mc->Leftbtn->activeSelf());
  EXPECT_TRUE(stages[1]->activeSelf());
  mc->Right_Click();
  EXPECT_EQ(Stage(), 0);
  EXPECT_FALSE(mc->Leftbtn->activeSelf());
  EXPECT_TRUE(stages[0]->activeSelf());
  EXPECT_FALSE(stages[1]->activeSelf());
  EXPECT_EQ(ProgressionEvents().back(), R"({"Progression":{"Emma":"LeftClick"}})");
}

TEST_F(Controller, StepsOutsideTheEightStagesAreRefusedAndChangeNothing) {
  // Back from stage 0 (a swipe that ignores the hidden arrow) ...
  mc->Scissor_Click();
  driver.Step();
  // Fields parses the dump into a separate JSON value, so this snapshot keeps the old numbers
  // whatever the controller does next.
  const auto flagsBefore = Fields(*mc);
  const float bgBefore = mc->_Bg->anchoredPosition.x;
  mc->Right_Click();
  // Longer than the 0.4 s slide, so a background move started by the refused step would show up in
  // the position check.
  driver.StepSeconds(0.5F);
  EXPECT_EQ(Stage(), 0);
  EXPECT_TRUE(mc->ScissorBool) << "a refused step runs no tool reset";
  EXPECT_TRUE(stages[0]->activeSelf());
  EXPECT_FLOAT_EQ(mc->_Bg->anchoredPosition.x, bgBefore);
  EXPECT_TRUE(ProgressionEvents().empty());
  EXPECT_EQ(Fields(*mc)["SoundCount"], flagsBefore["SoundCount"]);

  // ... and forward from stage 7.
  for (int s = 1; s <= 7; ++s) mc->Left_Click();
  // Lets the slide to stage 7 finish before its place is read. Read mid-slide, the value would
  // differ later even though the extra step was refused.
  driver.StepSeconds(0.5F);
  const float bgAt7 = mc->_Bg->anchoredPosition.x;
  const std::size_t events = ProgressionEvents().size();
  mc->Left_Click();
  driver.StepSeconds(0.5F);
  EXPECT_EQ(Stage(), 7);
  EXPECT_TRUE(stages[7]->activeSelf());
  EXPECT_FLOAT_EQ(mc->_Bg->anchoredPosition.x, bgAt7);
  EXPECT_EQ(ProgressionEvents().size(), events);
}

// The background as the scene placed it, away from 0, to tell "its stage's place" from
// "20 units from wherever it is now".
class StageSlide : public Controller {
 protected:
  static constexpr float kHome = 100.0F;
  void SetUp() override {
    // Must come before Begin, so the controller finds the background already at 100 when it
    // starts.
    mc->_Bg->anchoredPosition.x = kHome;
    Begin();
  }
  float BgX() const { return mc->_Bg->anchoredPosition.x; }
  // One arrow tap (forward or back), then `gap` seconds before the next.
  enum Arrow { kForward, kBack };
  void Tap(Arrow arrow, float gap) {
    if (arrow == kForward) {
      mc->Left_Click();
    } else {
      mc->Right_Click();
    }
    driver.StepSeconds(gap);
  }
};

TEST_F(StageSlide, EachStepSlidesTheBackgroundTwentyUnitsInPointFourSeconds) {
  mc->Left_Click();
  driver.StepSeconds(0.2F);
  // Halfway through the slide only the bounds are checked, between 80 and 100, so the test does
  // not depend on the easing curve.
  EXPECT_GT(BgX(), kHome - 20.0F);
  EXPECT_LT(BgX(), kHome);
  driver.StepSeconds(0.25F);
  // 0.2 + 0.25 = 0.45 s is just past the 0.4 s slide, so the background must now rest at 100 - 20
  // = 80.
  EXPECT_NEAR(BgX(), kHome - 20.0F, 1e-4);
  mc->Right_Click();
  driver.StepSeconds(0.45F);
  EXPECT_NEAR(BgX(), kHome, 1e-4);
}

TEST_F(StageSlide, QuickAndSlowTapsLeaveTheBackgroundAtTheStagesOwnPlace) {
  // Seconds between taps: in one frame, mid-slide, just before the end, after it.
  for (const float gap : {0.0F, 0.1F, 0.35F, 0.6F}) {
    SCOPED_TRACE("taps " + std::to_string(gap) + " s apart");
    // Three steps forward and one back end at stage 2, whose place is 100 - 2 * 20 = 60. A target
    // measured from the current position would go wrong whenever a tap lands mid-slide.
    Tap(kForward, gap);
    Tap(kForward, gap);
    Tap(kForward, gap);
    Tap(kBack, gap);
    driver.StepSeconds(0.45F);
    EXPECT_EQ(Stage(), 2);
    EXPECT_NEAR(BgX(), kHome - 40.0F, 1e-4);
    // Two more back steps return to stage 0 and to 100, so the next gap in the loop starts from
    // the same state.
    Tap(kBack, gap);
    Tap(kBack, gap);
    driver.StepSeconds(0.45F);
    EXPECT_EQ(Stage(), 0);
    EXPECT_NEAR(BgX(), kHome, 1e-4);
  }
}

TEST_F(Controller, StepFromThreeToFourPopsTheFoamOneBubbleEveryHundredthOfASecond) {
  // Frames of 5 ms put two frames in each 0.01 s interval. With longer frames several bubbles
  // could go in one frame and the stagger would be lost.
  driver.SetDelta(0.005F);
  for (int s = 1; s <= 3; ++s) mc->Left_Click();
  std::vector<eng::Ref<BubbleWork>> bubbles;
  bubbles.reserve(5);
  for (int i = 0; i < 5; ++i) bubbles.emplace_back(AddBubble({0.1F * static_cast<float>(i), 1.0F, 0.0F}));
  driver.StepSeconds(0.35F);  // grown to 0.8

  mc->Left_Click();
  EXPECT_FALSE(mc->Leftbtn->activeSelf());
  // Bubble i is told to go at i * 0.01 s and shrinks to nothing over 0.2 s.
  std::vector<double> goneAt(5, -1.0);
  // Read straight after the click with no frame between, so the measured times count from the
  // start of the clearing.
  const double start = engine.time().time;
  // 80 frames of 0.005 s cover 0.4 s, well beyond the last bubble's expected 0.24 s.
  for (int f = 0; f < 80; ++f) {
    driver.Step();
    for (int i = 0; i < 5; ++i) {
      // Only the first frame in which a bubble is found gone is recorded. One that stays alive
      // keeps -1 and fails the check below.
      if (goneAt[i] < 0 && !Alive(bubbles[i])) goneAt[i] = engine.time().time - start;
    }
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("bubble " + std::to_string(i));
    // Bubble 4, for example, is expected at 0.2 + 0.04 = 0.24 s. The tolerance is a little over
    // two frames.
    EXPECT_NEAR(goneAt[i], 0.2 + 0.01 * i, 0.011);
  }
  EXPECT_TRUE(mc->spawnedObjects.empty());
  // DestroyOneTime is true while no clearing runs and false during one, so true here means another
  // clearing may start.
  EXPECT_TRUE(Fields(*mc)["DestroyOneTime"].get<bool>());
}

// --- Tool selection ----------------------------------------------------------------------

struct ToolCase {
  // Labels failures and also picks out the Shampoo case, which has its own button animation, so
  // the two spellings must match.
  const char* name;
  std::function<void(MainController&)> press;
  // The flags that must be true after the press. Every other name in allFlags must then be false.
  std::vector<std::string> flags;
  bool combShown;
  int vibration;
  bool pacedAd;
};

TEST_F(Controller, ToolButtonsSetExactlyTheirFlagsAndGiveTheirFeedback) {
  // The names are looked up in the inspector dump. A name the dump lacks would give a null value,
  // and get<bool> would throw instead of reporting a plain mismatch.
  const std::vector<std::string> allFlags = {
      "Blower_bool", "Cutting_bool", "Shower_Bool", "TrimmBool",     "BlowerPress", "ScissorBool", "Grower_bool",
      "Curl1_bool",  "Curl2_bool",   "Braid_bool",  "Straight_bool", "Color_Bool",  "Shampo_Bool", "Comb_Bool"};
  const std::vector<ToolCase> cases = {
      {"Blower", [](MainController& m) { m.Blower_Click(); }, {"Blower_bool"}, false, 5, false},
      {"Scissor", [](MainController& m) { m.Scissor_Click(); }, {"ScissorBool", "Cutting_bool"}, true, 10, true},
      {"Grower", [](MainController& m) { m.Grower_Click(); }, {"Grower_bool"}, true, 10, true},
      {"Curl", [](MainController& m) { m.Curl_Click(); }, {"Curl1_bool"}, false, 10, true},
      {"Curl2", [](MainController& m) { m.Curl2_Click(); }, {"Curl2_bool"}, false, 10, false},
      {"Straight", [](MainController& m) { m.Straight_Click(); }, {"Straight_bool"}, false, 10, true},
      {"Color", [](MainController& m) { m.Color_Click(5); }, {"Color_Bool"}, false, 10, true},
      {"Comb", [](MainController& m) { m.Comb_Click(); }, {"Comb_Bool"}, true, 10, false},
      {"Shower", [](MainController& m) { m.Shower_Click(); }, {"Shower_Bool"}, false, 10, false},
      {"Shampoo", [](MainController& m) { m.Shampoo_Click(); }, {"Shampo_Bool"}, false, 10, false},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every flag set beforehand, the comb shown: the reset must clear what is not the tool's.
    mc->Grower_Click();
    mc->TrimmBool = mc->BlowerPress = mc->Braid_bool = mc->Shower_Bool = true;
    // Starts the comb in the opposite of the expected state, so the check passes only if the press
    // itself changes it.
    mc->CombObj->SetActive(!c.combShown);
    // A tool ad is due; an asked-for paced interstitial covers the screen.
    loading().StopAllCoroutines();
    // Hides the panel an earlier case may have opened, so the later check speaks for this press
    // alone.
    loading().BgPanel->SetActive(false);
    loading().AdShowBtn = true;
    // Grower_Click above may have started the click sound, so the source is stopped before the
    // press that is being tested.
    sounds->A_Source->Stop();
    // The same button is selected in every case. The animation check therefore shows that the
    // controller follows the event system's selection, not the name of the tool.
    Select(*toolButtons[1]);
    // Counted after Grower_Click, so its own vibration is left out and exactly one more is
    // expected.
    const std::size_t vibrations = Vibrations().size();

    c.press(*mc);

    // No frame runs between the press and this read, so the flags have to be set within the click
    // itself.
    auto f = Fields(*mc);
    for (const std::string& flag : allFlags) {
      bool want = std::find(c.flags.begin(), c.flags.end(), flag) != c.flags.end();
      EXPECT_EQ(f[flag].get<bool>(), want) << flag;
    }
    EXPECT_EQ(mc->CombObj->activeSelf(), c.combShown);
    ASSERT_EQ(Vibrations().size(), vibrations + 1);
    EXPECT_EQ(Vibrations().back(), c.vibration);
    EXPECT_EQ(loading().BgPanel->activeSelf(), c.pacedAd);
    EXPECT_TRUE(sounds->A_Source->isPlaying()) << "the standard click";
    const bool shampoo = std::string(c.name) == "Shampoo";
    // Shampoo animates its own button and leaves the selected one still. The other tools do the
    // reverse.
    EXPECT_EQ(toolButtons[1]->GetComponent<eng::Animator>()->GetBool("ToolAnim"), !shampoo);
    EXPECT_EQ(shampooButton->GetComponent<eng::Animator>()->GetBool("ToolAnim"), shampoo);
    EXPECT_FALSE(toolButtons[0]->GetComponent<eng::Animator>()->GetBool("ToolAnim"));
    shampooButton->GetComponent<eng::Animator>()->SetBool("ToolAnim", false);
  }
  // The colour came from Color_Click(5). Comb, Shower and Shampoo ran after it, so picking another
  // tool keeps the chosen colour.
  EXPECT_EQ(mc->HairColor_Selected, 5);
}

// What our own level components listen to instead of reading the flags every frame.
TEST_F(Controller, SignalsTellOfEveryToolStageAndDryerChangeOnce) {
  int tools = 0;
  std::vector<int> stagesSent;
  std::vector<bool> presses;
  // The connections are declared after the counters their lambdas capture by reference, so they
  // are destroyed first and do not outlive what they write to.
  eng::ScopedConnection a = mc->ToolChanged.Connect([&] { ++tools; });
  eng::ScopedConnection b = mc->StageChanged.Connect([&](int s) { stagesSent.push_back(s); });
  eng::ScopedConnection c = mc->DryerPressChanged.Connect([&](bool on) { presses.push_back(on); });
  // A tool button: one signal with its own flags set (the reset before them is not one).
  bool combWhenSent = false;
  // Reads the flag at the moment the signal arrives, which proves the flags are written before
  // listeners are told.
  eng::ScopedConnection d = mc->ToolChanged.Connect([&] { combWhenSent = mc->Comb_Bool; });
  mc->Comb_Click();
  EXPECT_EQ(tools, 1);
  EXPECT_TRUE(combWhenSent);
  mc->Comb_Click();
  EXPECT_EQ(tools, 1) << "the same tool again changes nothing";
  mc->Color_Click(2);
  mc->Color_Click(3);
  // One for the comb plus one for each colour. Color_Bool is already set at the second colour, so
  // the change has to be seen in the colour number.
  EXPECT_EQ(tools, 3) << "another colour is another tool";
  // Flags written straight (the trimmer button after Scissor_Click, the shower head on
  // its release) are told when the controller next updates.
  mc->Scissor_Click();
  mc->TrimmBool = true;
  // Scissor_Click brought the count to 4. Writing TrimmBool directly sends nothing until the next
  // frame, which makes it 5, and a further frame adds none.
  EXPECT_EQ(tools, 4);
  driver.Step();
  EXPECT_EQ(tools, 5);
  driver.Step();
  EXPECT_EQ(tools, 5);
  // The dryer press as the locks write it, and its end on release.
  mc->Blower_Click();
  // Taken after Blower_Click, so the last comparison shows that pressing and releasing the dryer
  // does not count as a tool change.
  const int beforePress = tools;
  PressAt({0.0F, 1.0F});
  mc->BlowerPress = true;
  driver.Step();
  // Written again while already true, as it would be in each held frame. Listeners still get a
  // single true.
  mc->BlowerPress = true;
  driver.Step();
  EXPECT_EQ(presses, std::vector<bool>{true});
  Release();
  driver.Step();
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
  EXPECT_EQ(tools, beforePress);
  // A stage step: the new stage; a refused one sends nothing.
  mc->Left_Click();
  mc->Right_Click();
  mc->Right_Click();
  // The second Right_Click is made at stage 0 and refused, so three calls give only the stages 1
  // and 0.
  EXPECT_EQ(stagesSent, (std::vector<int>{1, 0}));
}

TEST_F(Controller, TheClickIsARandomEntryOfTheClicks) {
  std::set<std::string> heard;
  // If the three clicks are equally likely, the chance that 30 draws miss one is about 3 *
  // (2/3)^30, or roughly 1 in 64,000.
  for (int i = 0; i < 30; ++i) {
    mc->Comb_Click();
    ASSERT_TRUE(sounds->A_Source->clip);
    heard.insert(sounds->A_Source->clip->name());
  }
  EXPECT_EQ(heard, (std::set<std::string>{"click0", "click1", "click2"}));
}

TEST_F(Controller, ShampooKeepsTheWashingSetUpShownWhenAnotherToolIsPicked) {
  mc->Shampoo_Click();
  EXPECT_TRUE(mc->HairWashing->activeSelf());
  mc->Comb_Click();
  // HairWashing starts inactive, so it was Shampoo_Click that showed it. The next tool clears the
  // Shampo_Bool flag but leaves the object visible.
  EXPECT_TRUE(mc->HairWashing->activeSelf());
  EXPECT_FALSE(mc->Shampo_Bool);
}

TEST_F(Controller, ReleasingThePointerStopsEveryToolSoundButKeepsTheTool) {
  mc->Blower_Click();
  PressAt({0.0F, 1.0F});
  driver.Step();
  // The sources are started by hand, so the test covers all eleven whatever the chosen tool would
  // play.
  for (eng::AudioSource* s : toolSounds) s->Play();
  mc->BlowerPress = true;
  driver.Step();
  // Confirms that a frame with the pointer held leaves the sounds alone. Without this the zero
  // after the release would prove little.
  ASSERT_EQ(SoundsPlaying(), 11);
  Release();
  driver.Step();
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_FALSE(mc->BlowerPress);
  EXPECT_TRUE(mc->Blower_bool);
}

// --- Face and pointer --------------------------------------------------------------------

TEST_F(Controller, ExpressionsPickTheFaceAndOnlyNeutralShowsTheLashes) {
  // Neutral comes last, when the lashes have been hidden, so the test sees them shown again and
  // not merely left on.
  for (int i : {1, 2, 3, 0}) {
    mc->ExpressionChanges(i);
    EXPECT_EQ(NameOf(mc->face_sp->sprite), "face" + std::to_string(i));
    EXPECT_EQ(mc->LeftEyeLash->activeSelf(), i == 0);
    EXPECT_EQ(mc->RightEyelash->activeSelf(), i == 0);
  }
}

TEST_F(Controller, ShutEyesOpenAgainWithTheNeutralFaceOnRelease) {
  PressAt({1.0F, 1.0F});
  driver.Step();
  // Expression 3 hides the lashes before the blink, so finding them active at the end proves that
  // the release restored the neutral face.
  mc->ExpressionChanges(3);
  mc->EyeBlinking();
  EXPECT_FALSE(mc->REyes->activeSelf());
  EXPECT_FALSE(mc->LEyes->activeSelf());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "eyesShut");
  Release();
  driver.Step();
  EXPECT_TRUE(mc->REyes->activeSelf());
  EXPECT_TRUE(mc->LEyes->activeSelf());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face0");
  EXPECT_TRUE(mc->LeftEyeLash->activeSelf());
}

TEST_F(Controller, TheCharacterTracksTheHeldPointerAndLeansTowardsItsSide) {
  PressAt({-2.0F, 1.5F});
  driver.Step();
  EXPECT_NEAR(character->mouseWorldPos.x, -2.0F, 0.01F);
  EXPECT_NEAR(character->mouseWorldPos.y, 1.5F, 0.01F);
  // A fresh one-second tween every held frame: the lean closes in on its angle.
  driver.StepSeconds(3.0F);
  // A pointer left of centre leans the character to +1.5 degrees and one on the right to -1.5. The
  // tolerance is there because a tween restarted each frame approaches its end without quite
  // landing.
  EXPECT_NEAR(character->transform().rotationZ(), 1.5F, 0.02F);
  MoveTo({3.0F, 0.5F});
  driver.StepSeconds(3.0F);
  EXPECT_NEAR(character->transform().rotationZ(), -1.5F, 0.02F);
  Release();
  driver.Step();
  MoveTo({-4.0F, -4.0F});  // not held: the position is kept
  // With the pointer up the tween is no longer restarted, so 1.1 s is enough for a one-second
  // tween to bring the lean back to 0.
  driver.StepSeconds(1.1F);
  EXPECT_NEAR(character->mouseWorldPos.x, 3.0F, 0.01F);
  EXPECT_NEAR(character->transform().rotationZ(), 0.0F, 0.02F);
}

// --- Foam sequences ----------------------------------------------------------------------

TEST_F(Controller, BubblesPopInAtAWholeSlantGrowToPointEightAndShrinkAwayWhenTold) {
  std::set<int> slants;
  std::vector<eng::Ref<BubbleWork>> bubbles;
  // There are 60 whole angles from -30 to 29. If they are equally likely, 120 draws give about 52
  // different ones, so requiring more than 30 leaves ample room.
  for (int i = 0; i < 120; ++i) {
    BubbleWork& b = AddBubble({0.01F * static_cast<float>(i), 1.0F, 0.0F});
    const float z = b.transform().localRotationZ();
    ASSERT_EQ(z, std::round(z)) << "a whole number of degrees";
    slants.insert(static_cast<int>(z));
    bubbles.emplace_back(&b);
  }
  // The set is ordered, so its first and last entries are the smallest and largest angle drawn.
  EXPECT_GE(*slants.begin(), -30);
  EXPECT_LE(*slants.rbegin(), 29);
  EXPECT_GT(slants.size(), 30U) << "drawn across the range";

  BubbleWork& b = *bubbles[0];
  driver.StepSeconds(0.15F);
  EXPECT_GT(b.transform().localScale().x, 0.8F) << "from the template's scale of 1";
  driver.StepSeconds(0.2F);
  for (float s : {b.transform().localScale().x, b.transform().localScale().y, b.transform().localScale().z}) {
    EXPECT_NEAR(s, 0.8F, 1e-5);
  }
  // The collider is gone once the bubble has reached its full size.
  EXPECT_EQ(b.GetComponent<eng::CircleCollider2D>(), nullptr);

  // The argument is the shrinking time in seconds: at 0.25 s the bubble is partway down, and at
  // 0.55 s it no longer exists.
  b.OnFalse(0.5F);
  driver.StepSeconds(0.25F);
  // Stops the test if the bubble is already gone, because b is a plain reference and reading it
  // then would be invalid.
  ASSERT_TRUE(Alive(bubbles[0]));
  EXPECT_GT(b.transform().localScale().x, 0.0F);
  EXPECT_LT(b.transform().localScale().x, 0.8F);
  driver.StepSeconds(0.3F);
  EXPECT_FALSE(Alive(bubbles[0]));
  EXPECT_TRUE(Alive(bubbles[1]));
}

TEST_F(Controller, BubbleClearingRunsOneAtATimeAndTakesBubblesAddedMeanwhile) {
  driver.SetDelta(0.005F);
  eng::Ref<BubbleWork> first = AddBubble({0, 1, 0});
  AddBubble({0.5F, 1, 0});
  mc->DestroyBubbles();
  EXPECT_FALSE(Fields(*mc)["DestroyOneTime"].get<bool>());
  // One frame gets the clearing under way, so the next bubble really joins a list that is being
  // worked through.
  driver.Step();
  eng::Ref<BubbleWork> late = AddBubble({1, 1, 0});
  mc->DestroyBubbles();  // ignored: one runs
  driver.StepSeconds(0.1F);
  EXPECT_TRUE(Fields(*mc)["DestroyOneTime"].get<bool>());
  // The list empties as bubbles are told to go, 0.01 s apart, so this holds at 0.1 s even though
  // shrinking takes 0.2 s.
  EXPECT_TRUE(mc->spawnedObjects.empty());
  driver.StepSeconds(0.25F);
  EXPECT_FALSE(Alive(first));
  EXPECT_FALSE(Alive(late)) << "the count is read again at every step";
}

TEST_F(Controller, BubbleClearingWithNoBubblesEndsAtOnce) {
  mc->DestroyBubbles();
  // No frame has run, so an empty clearing must finish inside the call. The second call then shows
  // it did not block later ones.
  EXPECT_TRUE(Fields(*mc)["DestroyOneTime"].get<bool>());
  eng::Ref<BubbleWork> b = AddBubble({0, 1, 0});
  mc->DestroyBubbles();
  driver.StepSeconds(0.4F);
  EXPECT_FALSE(Alive(b));
}

TEST_F(Controller, BlowAwaySendsEveryBubbleTowardsOnePointFifteenUnitsOut) {
  mc->EmptyObj->transform().SetPosition({1.0F, 1.0F, 0.0F});
  std::vector<eng::Ref<BubbleWork>> bubbles;
  std::vector<eng::Vec3> starts = {{0, 1, 0}, {2, 2, 0}, {-1, 3, 0}};
  bubbles.reserve(starts.size());
  for (eng::Vec3 s : starts) bubbles.emplace_back(AddBubble(s));
  driver.Step();
  // BlowerDirection returns a routine that needs a component to run on. The lock serves as that
  // host here.
  auto& lock = MakeLock("Lock", {0, 0, 0});
  // Dryer at (1, -2): from EmptyObj straight down, so the bubbles fly up to (0, 15).
  lock.StartCoroutine(mc->BlowerDirection({1.0F, -2.0F, 0.0F}));
  // The routine runs up to its first wait inside StartCoroutine, so ok is already false and guards
  // against a second run.
  EXPECT_FALSE(Fields(*mc)["ok"].get<bool>());
  // Taken up, this call would push the bubbles along the opposite diagonal, down and to the left,
  // and the line check below would fail.
  lock.StartCoroutine(mc->BlowerDirection({5.0F, 5.0F, 0.0F}));  // ignored: one runs
  driver.StepSeconds(0.3F);
  const eng::Vec3 target{0.0F, 15.0F, 0.0F};
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    ASSERT_TRUE(Alive(bubbles[i]));
    eng::Vec3 p = bubbles[i]->transform().position();
    eng::Vec3 along = target - starts[i];
    eng::Vec3 moved = p - starts[i];
    // Needed beside the next check, since a bubble that had not moved would also give a zero cross
    // product.
    EXPECT_GT(moved.Length(), 1.0F) << i;
    // The 2D cross product is zero when the two vectors are parallel. From (2, 2) the way to the
    // point is (-2, 13), and a move of (-1, 6.5) gives -1 * 13 - 6.5 * -2 = 0.
    EXPECT_NEAR(moved.x * along.y - moved.y * along.x, 0.0F, 1e-3) << "bubble " << i << " off the line to the point";
  }
  driver.StepSeconds(0.4F);
  for (const auto& b : bubbles) EXPECT_FALSE(Alive(b)) << "gone 0.6 s after being told";
  // At 0.7 s the bubbles are gone but the routine is still busy. It sets ok again by 1.05 s, so a
  // new blow cannot start in between.
  EXPECT_FALSE(Fields(*mc)["ok"].get<bool>());
  driver.StepSeconds(0.35F);
  EXPECT_TRUE(Fields(*mc)["ok"].get<bool>());
  EXPECT_TRUE(mc->spawnedObjects.empty());
}

TEST_F(Controller, BlowAwayWithADryerAtTheReferenceSendsBubblesToTheOrigin) {
  mc->EmptyObj->transform().SetPosition({1.0F, 1.0F, 0.0F});
  eng::Ref<BubbleWork> b = AddBubble({2, 2, 0});
  driver.Step();
  auto& lock = MakeLock("Lock", {0, 0, 0});
  // Dryer and EmptyObj share a position, so there is no direction to push in and the target falls
  // back to (0, 0).
  lock.StartCoroutine(mc->BlowerDirection({1.0F, 1.0F, 0.0F}));
  driver.StepSeconds(0.3F);
  eng::Vec3 p = b->transform().position();
  // On the way from (2, 2) to the origin x and y stay equal. A NaN from normalising a zero vector
  // would fail this check too.
  EXPECT_NEAR(p.x, p.y, 1e-4);
  EXPECT_LT(p.x, 2.0F);
}

TEST_F(Controller, BlowAwayWithNoBubblesLeavesOkSet) {
  auto& lock = MakeLock("Lock", {0, 0, 0});
  lock.StartCoroutine(mc->BlowerDirection({1.0F, -2.0F, 0.0F}));
  // Checked without stepping a frame: with no bubbles, ok must not stay false, or later blows
  // would be ignored.
  EXPECT_TRUE(Fields(*mc)["ok"].get<bool>());
}

// --- Registration and paced ads ----------------------------------------------------------

TEST_F(Controller, TheFirstLiveControllerStaysRegistered) {
  auto& second = engine.CreateObject("Second").AddComponent<MainController>();
  driver.Step();
  EXPECT_EQ(MainController::instance.get(), mc);
  // From here mc points to an object being destroyed and must not be used. The following step
  // completes the removal before the third controller is made.
  engine.Destroy(mc->gameObject());
  driver.Step();
  auto& third = engine.CreateObject("Third").AddComponent<MainController>();
  driver.Step();
  // The second controller is still alive but does not take the free place. It goes to the next one
  // that starts.
  EXPECT_EQ(MainController::instance.get(), &third);
  (void)second;
}

TEST_F(Controller, HairColourLayersNeverTouchEachOtherButMeetTheTools) {
  // The pairs cover both ends of the range and one in descending order. Layers 0 and 19 lie just
  // outside the rule or well below it and must still collide.
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(10, 10));
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(10, 18));
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(17, 12));
  EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(0, 14));
  EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(18, 19));
  auto& a = MakeLock("A", {0, 1, 0}, 1, 0);
  // Colour 8 puts this lock on layer 18 and the other is on 10. The boxes are 0.4 wide with
  // centres 0.1 apart, so they overlap and only the layer rule keeps the contact count at 0.
  auto& b = MakeLock("B", {0.1F, 1, 0}, 1, 8);
  driver.Step(3);
  EXPECT_EQ(physics->contactCount(), 0U);
  (void)a;
  (void)b;
}

TEST_F(Controller, CallAdAsksForThePacedInterstitialOnlyWhenOneIsDue) {
  loading().AdShowBtn = false;
  mc->CallAd();
  EXPECT_FALSE(loading().BgPanel->activeSelf());
  // No call sets AdShowBtn here: after 20.1 s of game time it has become true by itself, which is
  // what makes an ad due.
  driver.StepSeconds(20.1F);
  ASSERT_TRUE(loading().AdShowBtn);
  mc->CallAd();
  EXPECT_TRUE(loading().BgPanel->activeSelf());
  driver.StepSeconds(6.0F);
  EXPECT_FALSE(loading().BgPanel->activeSelf());
  // Showing the ad uses up the turn, so another CallAd has to wait for the flag to come back.
  EXPECT_FALSE(loading().AdShowBtn);
}

TEST_F(Controller, InspectorListsEveryField) {
  auto f = Fields(*mc);
  for (const char* name : {"Curl1_Sps", "cont", "spawnedObjects", "SpraySound", "colorNu", "_CameraController", "Stars",
                           "DestroyOneTime", "LevelNo", "instance", "currBtn"}) {
    EXPECT_TRUE(f.contains(name)) << name;
  }
  // Pins the total, so adding or removing a controller field in the dump means updating this
  // number as well.
  EXPECT_EQ(f.size(), 78U);
}

}  // namespace
