// Sound effects, the settings panel and the character's animation: idle and joy
// gestures, the dryer pose, blinking, pupils and the dryer hair effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../salon/SalonFixture.h"
#include "dressup/CharAnim.h"
#include "dressup/EyeBlinkBoy.h"
#include "dressup/EyeLensMovement.h"
#include "dressup/SettingPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Input.h"
#include "platform/render/AnimationClip.h"

using salon_test::Fields;
using salon_test::NameOf;

namespace {

using Dressup = SalonTest;

// --- Sound effects -----------------------------------------------------------------------

TEST_F(Dressup, EffectsPlayThroughTheOneSourceAndLoopsLeaveItAtThreeQuarterVolume) {
  Begin();
  EXPECT_FALSE(eng::Input::multiTouchEnabled()) << "one finger at a time once begun";
  auto tada = eng::AudioClip::Tone("tada", 0.5F);
  sounds->Play_BtnEffect(tada);
  EXPECT_EQ(sounds->A_Source->clip, tada);
  EXPECT_TRUE(sounds->A_Source->isPlaying());
  EXPECT_FLOAT_EQ(sounds->A_Source->volume(), 1.0F);

  // Play_Pr starts entry 1 and leaves entry 0 alone. Both are checked, so starting the whole list
  // would fail here.
  sounds->Play_Pr();
  EXPECT_FALSE(sounds->AllParticles[0]->isPlaying());
  EXPECT_TRUE(sounds->AllParticles[1]->isPlaying());

  // Entry 0 was just seen idle and entry 1 is stopped here, so whichever plays next was started by
  // Play_CompEffect. Either entry is accepted.
  sounds->AllParticles[1]->Stop();
  sounds->Play_CompEffect(tada);
  EXPECT_TRUE(sounds->AllParticles[0]->isPlaying() || sounds->AllParticles[1]->isPlaying());

  auto music = eng::AudioClip::Tone("music", 1.0F);
  sounds->Play_Loop(music);
  EXPECT_EQ(sounds->A_Source->clip, music);
  EXPECT_FLOAT_EQ(sounds->A_Source->volume(), 0.75F);
  // The click shares the source with the loop, and the volume must not jump back to the 1.0 seen
  // before the loop began.
  SoundManagerObj::PlayClick();
  EXPECT_FLOAT_EQ(sounds->A_Source->volume(), 0.75F) << "later clicks keep the loop's volume";
}

TEST_F(Dressup, TheLastCreatedSoundManagerTakesTheClicks) {
  auto& other = engine.CreateObject("Other").AddComponent<SoundManagerObj>();
  EXPECT_EQ(SoundManagerObj::instance.get(), &other);
  SoundManagerObj::PlayClick();  // no source, no clicks: silent, no fault
  // Destroy only marks the object, so the handle is read after Begin. The fixture's older manager
  // still exists then, yet the handle stays empty.
  engine.Destroy(other.gameObject());
  Begin();
  EXPECT_FALSE(SoundManagerObj::instance) << "never re-pointed at an older one";
}

// --- Settings panel ----------------------------------------------------------------------

class Settings : public Dressup {
 protected:
  // Builds a panel whose fields are all set before its Awake, because the batch holds hooks back
  // until it closes on return. The engine owns the object, so the reference stays valid after the
  // batch ends. Each call adds another panel.
  SettingPanel& MakePanel() {
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject("Settings");
    go.transform().SetLocalScale({0.2F, 0.2F, 1.0F});
    auto& panel = go.AddComponent<SettingPanel>();
    panel.num = 1.1F;
    panel.SoundOff = salon_test::Sprite("soundOff");
    panel.SoundOn = salon_test::Sprite("soundOn");
    panel.VibrationOff = salon_test::Sprite("vibOff");
    panel.VibrationOn = salon_test::Sprite("vibOn");
    panel.SoundBtn = engine.CreateObject("SoundBtn").AddComponent<eng::ui::Image>();
    // Both buttons start on their "on" sprites, so an "off" sprite seen later must have been set
    // by the panel itself.
    panel.SoundBtn->sprite = panel.SoundOn;
    panel.Vibrationbtn = engine.CreateObject("VibBtn").AddComponent<eng::ui::Image>();
    panel.Vibrationbtn->sprite = panel.VibrationOn;
    return panel;
  }
};

TEST_F(Settings, TheSoundToggleSwitchesTheMasterVolumeAndAMutedPanelOpensMuted) {
  SettingPanel& panel = MakePanel();
  Begin();
  panel.SoundControl();
  EXPECT_EQ(NameOf(panel.SoundBtn->sprite), "soundOff");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0F);
  panel.SoundControl();
  EXPECT_EQ(NameOf(panel.SoundBtn->sprite), "soundOn");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0F);

  // The mute has to come before the second panel is made. Its sprite is checked without stepping a
  // frame, so the panel must read the volume while opening.
  eng::AudioListener::SetVolume(0.0F);
  SettingPanel& reopened = MakePanel();
  EXPECT_EQ(NameOf(reopened.SoundBtn->sprite), "soundOff");
  // One press must lead from muted to on: the toggle starts from the real volume, not from an
  // assumed "on".
  reopened.SoundControl();
  EXPECT_EQ(NameOf(reopened.SoundBtn->sprite), "soundOn");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0F);
}

TEST_F(Settings, TheVibrationToggleGivesOnePulseOnAndCancelsOff) {
  SettingPanel& panel = MakePanel();
  Begin();
  // This is a copy taken before any press, so the checks below count only what the two presses
  // add.
  const auto before = world.device->record();
  panel.VibtraionControl();  // on -> off
  EXPECT_EQ(NameOf(panel.Vibrationbtn->sprite), "vibOff");
  EXPECT_EQ(world.device->record().cancels, before.cancels + 1);
  panel.VibtraionControl();  // off -> on
  EXPECT_EQ(NameOf(panel.Vibrationbtn->sprite), "vibOn");
  auto after = world.device->record();
  // One extra entry after both presses also proves that switching off gave no pulse. The size is
  // asserted first because back() needs a non-empty list.
  ASSERT_EQ(after.vibrations.size(), before.vibrations.size() + 1);
  EXPECT_EQ(after.vibrations.back(), 10);
}

TEST_F(Settings, LinksGoToThePrivacyPolicyAndTheStorePage) {
  SettingPanel& panel = MakePanel();
  Begin();
  panel.RateUsLink();
  panel.PrivacyPolicyLink();
  auto urls = world.device->record().openedUrls;
  ASSERT_EQ(urls.size(), 2U);
  EXPECT_EQ(urls[0], MonetizationSettings::Current().StoreUrl);
  // With an empty policy address the next comparison could match without showing that a real
  // address was passed on.
  ASSERT_FALSE(objects.manager->PrivacyPolicy.empty());
  EXPECT_EQ(urls[1], objects.manager->PrivacyPolicy);
}

TEST_F(Settings, ThePanelGrowsToItsScaleInPointSevenSeconds) {
  SettingPanel& panel = MakePanel();
  Begin();
  // At 0.3 s the growth from 0.2 is still under way. The next step brings the total to 0.75 s,
  // just past the 0.7 s duration, which leaves some room for frame rounding.
  driver.StepSeconds(0.3F);
  EXPECT_LT(panel.transform().localScale().x, 1.1F);
  driver.StepSeconds(0.45F);
  EXPECT_NEAR(panel.transform().localScale().x, 1.1F, 1e-5);
  EXPECT_NEAR(panel.transform().localScale().y, 1.1F, 1e-5);
}

// --- Character animation -----------------------------------------------------------------

class Character : public Dressup {
 protected:
  // A state machine that moves to a state named after each trigger, so fired triggers show.
  CharAnim& MakeCharAnim() {
    auto machine = std::make_shared<eng::AnimatorController>();
    machine->AddBool("DryerAnim").AddState("Idle").AddState("Dryer");
    // Dryer is entered from any state while the bool is set. It has no exit of its own, so only a
    // gesture trigger leads out of it.
    machine->AddTransition(std::string(eng::AnimatorController::kAnyState), "Dryer", {{"DryerAnim"}});
    for (const char* t : {"Wave", "Nod", "Clap", "Jump"}) {
      // Idle gestures use Wave and Nod, joy gestures Clap and Jump. The two lists share no name,
      // so the state reached tells which list was drawn from.
      auto gesture = std::make_shared<eng::AnimationClip>();
      gesture->length = 0.5F;
      machine->AddTrigger(t)
          .AddState(t, gesture)
          .AddTransition(std::string(eng::AnimatorController::kAnyState), t, {{t}});
      // With no condition, the way back to Idle depends on the 0.5 s clip playing to its end.
      // Passing through Idle lets two equal gestures in a row show up as two state changes.
      machine->AddTransition(t, "Idle", {}, true, 1.0F);
    }
    // The controller and both name lists must be in place before CharAnim wakes, so the batch
    // stays open until the return.
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject("Seated");
    animator = &go.AddComponent<eng::Animator>();
    animator->runtimeAnimatorController = machine;
    auto& c = go.AddComponent<CharAnim>();
    c.AnimNames = {"Wave", "Nod"};
    c.AnimNames2 = {"Clap", "Jump"};
    return c;
  }
  eng::Animator* animator = nullptr;
};

TEST_F(Character, IdleGesturesComeEveryFiveToElevenSeconds) {
  MakeCharAnim();
  Begin();
  driver.SetDelta(0.05F);
  std::vector<double> gestures;
  std::string last = animator->currentStateName();
  // 1200 frames of 0.05 s make 60 s of game time.
  for (int f = 0; f < 60 * 20; ++f) {  // one minute
    driver.Step();
    const std::string& now = animator->currentStateName();
    // Only the frame that enters a gesture is recorded. Without the comparison with the last
    // state, a 0.5 s clip would be counted about ten times.
    if (now != last && (now == "Wave" || now == "Nod")) gestures.push_back(engine.time().time);
    last = now;
  }
  // Five is the least the limits allow: a first gesture at 8 s and four gaps of 11 s end at 52 s,
  // inside the minute.
  ASSERT_GE(gestures.size(), 5U);
  // The first wait has its own range of 4 to 8 s, shorter than the gaps checked in the loop. The
  // 0.1 s of slack is two frames.
  EXPECT_GE(gestures[0], 4.0 - 0.1);
  EXPECT_LE(gestures[0], 8.0 + 0.2);
  for (std::size_t i = 1; i < gestures.size(); ++i) {
    double gap = gestures[i] - gestures[i - 1];
    EXPECT_GE(gap, 5.0 - 0.1) << i;
    EXPECT_LE(gap, 11.0 + 0.1) << i;
  }
}

TEST_F(Character, TheDryerPoseHoldsUntilStartingAndJoyPlaysAGesture) {
  CharAnim& c = MakeCharAnim();
  Begin();
  c.DryerAnim();
  // A second call must keep the pose; if DryerAnim toggled the bool, the check below would find it
  // false.
  c.DryerAnim();
  driver.Step();
  EXPECT_TRUE(animator->GetBool("DryerAnim"));
  EXPECT_EQ(animator->currentStateName(), "Dryer");
  c.Starting();
  EXPECT_FALSE(animator->GetBool("DryerAnim"));
  // The machine is still in Dryer with its bool cleared, so this also shows that a joy gesture can
  // break out of the pose.
  c.JoyAnim();
  driver.Step();
  const std::string& state = animator->currentStateName();
  EXPECT_TRUE(state == "Clap" || state == "Jump") << state;
}

TEST_F(Character, TheDryerHairEffectPosesTheCharacterAndMirrorsOnlyWhilePressed) {
  MakeCharAnim();
  auto& lock = MakeLock("Lock", {0.0F, 1.0F, 0.0F});
  Begin();
  auto* effect = lock._hair->GetComponent<HairAnim>();
  auto* strand = lock._hair->GetComponent<eng::SpriteRenderer>();
  mc->BlowerPress = false;
  // The pose is asked for as soon as the effect is enabled, so the bool is checked before any
  // frame. The state of the dryer button matters only for the mirroring.
  effect->SetEnabled(true);  // begun while the dryer is not pressed
  EXPECT_TRUE(animator->GetBool("DryerAnim"));
  driver.StepSeconds(0.2F);
  EXPECT_FALSE(strand->flipX);

  // The pressed case gets a fresh lock, because the effect on the first one has already begun
  // without the button.
  auto& pressed = MakeLock("Pressed", {1.0F, 1.0F, 0.0F});
  driver.Step();
  mc->BlowerPress = true;
  auto* strand2 = pressed._hair->GetComponent<eng::SpriteRenderer>();
  pressed._hair->GetComponent<HairAnim>()->SetEnabled(true);
  // Mirroring comes after a delay, so the frame that begins the effect must still show the strand
  // unmirrored.
  driver.Step();  // begun
  EXPECT_FALSE(strand2->flipX);
  driver.StepSeconds(0.05F);
  EXPECT_TRUE(strand2->flipX) << "mirrored 0.04 s after being begun";
  driver.StepSeconds(0.5F);
  EXPECT_TRUE(strand2->flipX) << "once";
}

// --- Eyes --------------------------------------------------------------------------------

TEST_F(Dressup, BlinksLastPointOneToPointSevenSecondsAndComeHalfToTwoAndAHalfApart) {
  eng::GameObject& lid = engine.CreateObject("Lid");
  auto& sr = lid.AddComponent<eng::SpriteRenderer>();
  auto& blink = lid.AddComponent<EyeBlinkBoy>();
  EXPECT_FALSE(sr.enabled()) << "eyes open when shown";
  EXPECT_TRUE(blink.EyeBool);
  driver.SetDelta(0.01F);
  std::vector<double> shut, open;
  bool was = false;
  // 6000 frames of 0.01 s cover one minute.
  for (int f = 0; f < 6000; ++f) {
    driver.Step();
    // A drawn lid means a shut eye. The eye starts open, so the first change is always a shutting,
    // and shut[i] and open[i] belong to the same blink.
    if (sr.enabled() != was) (sr.enabled() ? shut : open).push_back(engine.time().time);
    was = sr.enabled();
  }
  // The slowest cycle is 0.7 s shut plus 2.5 s open, or 3.2 s. About 18 blinks therefore fit into
  // the minute even then, and ten is a safe minimum.
  ASSERT_GE(open.size(), 10U);
  for (std::size_t i = 0; i < open.size(); ++i) {
    double closed = open[i] - shut[i];
    // Changes are seen only at frame ends, so the slack is one 0.01 s frame plus a little for
    // rounding.
    EXPECT_GE(closed, 0.1 - 0.011) << i;
    EXPECT_LE(closed, 0.7 + 0.011) << i;
    // The final opening may have no later shutting to compare with, so the gap is checked only if
    // another blink began.
    if (i + 1 < shut.size()) {
      double apart = shut[i + 1] - open[i];
      EXPECT_GE(apart, 0.5 - 0.011) << i;
      EXPECT_LE(apart, 2.5 + 0.011) << i;
    }
  }
}

TEST_F(Dressup, HidingTheLidMidBlinkLeavesItDrawnAndShowingRestartsBlinking) {
  eng::GameObject& lid = engine.CreateObject("Lid");
  auto& sr = lid.AddComponent<eng::SpriteRenderer>();
  auto& blink = lid.AddComponent<EyeBlinkBoy>();
  // The short delta matters: a blink may last only 0.1 s, and the loop below has to stop on a
  // frame inside it.
  driver.SetDelta(0.01F);
  while (!sr.enabled()) driver.Step();  // mid-blink
  lid.SetActive(false);
  EXPECT_TRUE(sr.enabled());
  EXPECT_FALSE(blink.EyeBool);
  lid.SetActive(true);
  EXPECT_FALSE(sr.enabled());
  EXPECT_TRUE(blink.EyeBool);
  bool blinked = false;
  // 300 frames make 3 s, longer than the 2.5 s an eye may stay open, so a restarted blink must
  // show up in time.
  for (int f = 0; f < 300 && !blinked; ++f) {
    driver.Step();
    blinked = sr.enabled();
  }
  EXPECT_TRUE(blinked);
}

TEST_F(Dressup, PupilsFollowTheFingerWithinPointZeroEightAndReturnOnRelease) {
  eng::GameObject& eye = engine.CreateObject("Eye");
  eye.transform().SetLocalPosition({0.5F, 2.0F, 0.0F});
  auto& lens = eye.AddComponent<EyeLensMovement>();
  Begin();
  // Two far points, right and left of the eye, test the limit and both directions. The third is
  // only about 0.022 away, inside the 0.08 limit.
  for (eng::Vec2 p : {eng::Vec2{4.0F, 4.0F}, eng::Vec2{-3.0F, 1.0F}, eng::Vec2{0.52F, 2.01F}}) {
    PressAt(p);
    driver.Step(5);
    eng::Vec3 off = eye.transform().localPosition() - lens.lensOriginalPlace;
    EXPECT_LE(off.Length(), 0.08F + 1e-5F);
    // The product is positive when both signs agree. For the finger at -3 the distance is -3.5, so
    // the pupil's offset must be negative too. The eye has no parent, so local and world positions
    // match.
    EXPECT_GT(off.x * (p.x - 0.5F), 0.0F) << "looks towards the finger";
    Release();
    driver.Step();
    // Exact equality after a single frame: the pupil is put back at once and does not drift home.
    EXPECT_EQ(eye.transform().localPosition(), lens.lensOriginalPlace);
  }
}

}  // namespace

namespace {

TEST_F(Dressup, EveryDressUpComponentDumpsEveryFieldByName) {
  auto& panel = engine.CreateObject("Panel").AddComponent<SettingPanel>();
  auto& anim = engine.CreateObject("Anim").AddComponent<CharAnim>();
  auto& lid = engine.CreateObject("Lid").AddComponent<EyeBlinkBoy>();
  auto& lens = engine.CreateObject("Lens").AddComponent<EyeLensMovement>();
  auto& effect = engine.CreateObject("Effect").AddComponent<HairAnim>();
  struct Case {
    const eng::Component* c;
    std::vector<const char*> fields;
  };
  // HairAnim is listed with no names, which asserts that its dump is empty.
  const Case cases[] = {
      {sounds, {"A_Source", "Clicks", "AllParticles", "instance"}},
      {&panel, {"num", "SoundOff", "SoundOn", "VibrationOff", "VibrationOn", "SoundBtn", "Vibrationbtn"}},
      {&anim, {"AnimNames", "AnimNames2", "instance"}},
      {&lid, {"EyeBool"}},
      {&lens, {"lensOriginalPlace"}},
      {&effect, {}},
  };
  for (const Case& c : cases) {
    auto f = Fields(*c.c);
    // Equal counts together with every listed name being found mean the dump holds exactly these
    // fields, so a field added to a component must be added here too.
    EXPECT_EQ(f.size(), c.fields.size()) << c.c->TypeName();
    for (const char* name : c.fields) EXPECT_TRUE(f.contains(name)) << c.c->TypeName() << "." << name;
  }
  EXPECT_EQ(Fields(*sounds)["Clicks"], (nlohmann::json{"click0", "click1", "click2"}));
}

}  // namespace
