// The small UI effects, the finger sparkle, the hand hint, the tutorial overlay and the
// rewarded character locks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../salon/SalonFixture.h"
#include "dressup/AnimButton.h"
#include "dressup/BtnAnim.h"
#include "dressup/HandIndi.h"
#include "dressup/ObjEnable.h"
#include "dressup/Rotatebutton.h"
#include "dressup/ScaleButton.h"
#include "dressup/StarParticle.h"
#include "dressup/Tutorial.h"
#include "dressup/TutorialCheck.h"
#include "dressup/Unlocking.h"
#include "platform/engine/KeyValueStore.h"

namespace {

using Effects = SalonTest;

// Each pass of the loop is one showing. The lowest x and y scale seen during it tell which axis
// was squashed, and the set gathers the axes drawn. Eight passes give both axes room to come up;
// with fewer, the final check for two axes would fail more often by chance.
TEST_F(Effects, BtnAnimSquashesOneAxisPerShowingAndStopsWhenHidden) {
  eng::GameObject& go = engine.CreateObject("PlayBtn");
  go.SetActive(false);
  go.transform().SetLocalScale({1.0F, 1.0F, 1.0F});
  auto& anim = go.AddComponent<BtnAnim>();
  anim.val = 0.2F;
  Begin();
  std::set<int> axes;
  for (int showing = 0; showing < 8; ++showing) {
    go.SetActive(true);
    // Over three cycles exactly one axis moves, and the other keeps its scale.
    float minX = 1.0F;
    // Both minima start at the resting scale of 1, so an axis that never shrinks ends at exactly
    // 1, which the float comparison below relies on.
    float minY = 1.0F;
    for (int f = 0; f < 160; ++f) {
      driver.Step();
      eng::Vec3 s = go.transform().localScale();
      minX = std::min(minX, s.x);
      minY = std::min(minY, s.y);
    }
    const bool width = minX < 0.9F;
    // Comparing the two booleans for inequality is an exclusive or: it fails when both axes shrank
    // and also when neither did.
    EXPECT_NE(width, minY < 0.9F) << "showing " << showing;
    EXPECT_FLOAT_EQ(width ? minY : minX, 1.0F) << "the other axis keeps its scale";
    EXPECT_EQ(anim.RandNum, width ? 0 : 1);
    axes.insert(anim.RandNum);
    go.SetActive(false);
    // Read straight after hiding, before another frame runs, so the hiding itself must leave the
    // flag false.
    EXPECT_FALSE(anim.Stop);
    driver.StepSeconds(0.6F);  // a squash or spring-back under way finishes
  }
  EXPECT_EQ(axes.size(), 2U) << "a new axis is drawn at each showing";
  // Hidden, the pulse has ended: nothing moves any more.
  const eng::Vec3 settled = go.transform().localScale();
  // Two seconds is longer than the 0.6 s allowed for a last movement, so a pulse still repeating
  // would show up as a changed scale.
  driver.StepSeconds(2.0F);
  EXPECT_EQ(go.transform().localScale(), settled);
  EXPECT_EQ(anim.scalOrg, (eng::Vec3{1.0F, 1.0F, 1.0F}));
}

// The turn is 180 degrees in 6 s, or 30 degrees a second, from a start angle of 10. After 3 s that
// gives 10 + 90 = 100, after 5.8 s 10 + 174 = 184, and after 7.3 s the second turn is 1.3 s old:
// 10 + 39 = 49. The tolerance of 1 degree is about two frames of movement.
TEST_F(Effects, TheSpinTurnsTheFullHalfTurnInSixSecondsAndStartsAgain) {
  eng::GameObject& target = engine.CreateObject("Wheel");
  target.transform().SetRotationZ(10.0F);
  {
    eng::Engine::Batch batch(engine);
    engine.CreateObject("Spin").AddComponent<Rotatebutton>().spinTarget = target;
  }
  Begin();
  driver.StepSeconds(3.0F);
  EXPECT_NEAR(target.transform().rotationZ(), 100.0F, 1.0F) << "even speed, the long way";
  driver.StepSeconds(2.8F);
  EXPECT_NEAR(target.transform().rotationZ(), 184.0F, 1.0F);
  driver.StepSeconds(1.5F);  // 7.3 s: the second turn, from the start angle again
  EXPECT_NEAR(target.transform().rotationZ(), 49.0F, 1.0F);
}

TEST_F(Effects, SlideGrowAndGrowInTweens) {
  eng::GameObject& slide = engine.CreateObject("Slide");
  eng::GameObject& grow = engine.CreateObject("Grow");
  eng::GameObject& pop = engine.CreateObject("Pop");
  // Starts at nothing, so the scale of 1 checked later can only come from the grow-in.
  pop.transform().SetLocalScale({0.0F, 0.0F, 0.0F});
  auto& rect = slide.AddComponent<eng::ui::RectTransform>();
  {
    eng::Engine::Batch batch(engine);
    auto& slider = slide.AddComponent<AnimButton>();
    slider.PosX = 100.0F;
    slider.slideRect = rect;
    grow.AddComponent<ScaleButton>().num = 1.5F;
    pop.AddComponent<ObjEnable>();
  }
  Begin();  // the tweens start and take their first step in this frame: 1/60 s
  // With the frame run by Begin this makes 30 frames, or 0.5 s. The later steps bring the total to
  // 60, 120 and 180 frames: slide and pulse are at their far end after 1 s, back at the start
  // after 2 s and at the far end again after 3 s.
  driver.Step(29);
  EXPECT_NEAR(pop.transform().localScale().x, 1.0F, 1e-4) << "grown in once, in 0.5 s";
  driver.Step(30);
  EXPECT_NEAR(rect.anchoredPosition.x, 100.0F, 0.5F);
  EXPECT_NEAR(grow.transform().localScale().x, 1.5F, 0.01F);
  driver.Step(60);
  EXPECT_NEAR(rect.anchoredPosition.x, 0.0F, 0.5F) << "and back: there and back forever";
  EXPECT_NEAR(grow.transform().localScale().x, 1.0F, 0.01F);
  driver.Step(60);
  EXPECT_NEAR(rect.anchoredPosition.x, 100.0F, 0.5F);
  // Shown again, the grow pulse starts afresh rather than piling a second one on.
  grow.SetActive(false);
  // No frame runs between hiding and showing. A count of 2 would mean the old tween was left
  // running, a count of 0 that showing did not start one.
  grow.SetActive(true);
  EXPECT_EQ(engine.tweens().CountFor(grow.handle()), 1);
}

TEST_F(Effects, TheSparkleFollowsTheFingerAndStopsOnRelease) {
  eng::GameObject& go = engine.CreateObject("Sparkle");
  auto& par = engine.CreateObject("Star").AddComponent<eng::ParticleSystem>();
  // With playing on awake switched off, the system can be found playing only because the press
  // started it.
  par.main.playOnAwake = false;
  go.AddComponent<StarParticle>().star = par;
  Begin();
  PressAt({2.0F, 1.0F});
  driver.Step();
  EXPECT_TRUE(par.isPlaying());
  EXPECT_NEAR(go.transform().position().x, 2.0F, 0.02F);
  EXPECT_NEAR(go.transform().position().y, 1.0F, 0.02F);
  MoveTo({-3.0F, 2.0F});
  driver.Step();
  EXPECT_NEAR(go.transform().position().x, -3.0F, 0.02F);
  Release();
  // After the release the object stays where the finger last was: y is still 2 from the move, not
  // 1 from the press.
  driver.Step();
  EXPECT_FALSE(par.isPlaying());
  EXPECT_NEAR(go.transform().position().y, 2.0F, 0.02F);
}

TEST_F(Effects, TheHandHintHidesOnlyTheFirstTime) {
  eng::GameObject& hand = engine.CreateObject("Hand");
  hand.AddComponent<HandIndi>();
  Begin();
  EXPECT_FALSE(hand.activeSelf());
  // Shown by hand after the first hiding, and a frame is run so that a component hiding itself
  // again would be caught.
  hand.SetActive(true);
  driver.Step();
  EXPECT_TRUE(hand.activeSelf());
}

TEST_F(Effects, TheTutorialShowsOnTheFirstRunOnly) {
  // Builds a hidden panel and a Tutorial that points to it, and returns the panel for checking.
  // Since the panel starts hidden, finding it shown proves that the first run opened it.
  auto overlay = [&](const std::string& name) {
    eng::GameObject& panel = engine.CreateObject(name + "Panel");
    panel.SetActive(false);
    engine.CreateObject(name).AddComponent<Tutorial>().FadePanel = panel;
    return &panel;
  };
  eng::GameObject* first = overlay("First");
  Begin();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Tutorial"), 1);
  eng::GameObject* later = overlay("Later");
  // Switched on by hand so that the check below proves an active hiding and not just the hidden
  // state the panel was created in.
  later->SetActive(true);
  driver.Step();
  EXPECT_FALSE(later->activeSelf()) << "every later scene hides it";
  // A stored value other than 1 must not count as a first run either, so this panel has to stay
  // hidden.
  eng::PlayerPrefs::SetInt("Tutorial", 7);
  eng::GameObject* other = overlay("Other");
  driver.Step();
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(Effects, TutorialCheckAsksForTheBanner) {
  engine.CreateObject("Check").AddComponent<TutorialCheck>();
  EXPECT_FALSE(objects.manager->BannerStatus);
  Begin();
  EXPECT_TRUE(objects.manager->BannerStatus);
}

// --- The character locks -----------------------------------------------------------------

class Locks : public SalonTest {
 protected:
  // Makes a lock and the play button it guards. The object's name doubles as the store key, which
  // is why the tests look up "LockMia" in the preferences. The lock stands at (3, 2), the point
  // PressLock presses, so the two must be moved together.
  Unlocking& Lock(const std::string& name) {
    eng::Engine::Batch batch(engine);
    eng::GameObject& button = engine.CreateObject(name + "Play");
    button.AddComponent<eng::ui::RectTransform>();
    auto& play = button.AddComponent<eng::ui::Button>();
    // Starts disabled, so that an enabled button later shows that the lock opened it.
    play.interactable = false;
    eng::GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition({3.0F, 2.0F, 0.0F});
    go.AddComponent<eng::BoxCollider2D>().SetSize({1.0F, 1.0F});
    auto& lock = go.AddComponent<Unlocking>();
    lock.playing = play;
    return lock;
  }

  // Networks started and a MAX rewarded ad ready.
  void RewardReady() {
    // Call it after Begin. A failed assertion in here ends only this helper, and the calling test
    // carries on.
    StartNetworks();
    driver.StepSeconds(5.1F);  // MAX asks for its first rewarded ad
    ASSERT_TRUE(max().FillLoad("Rewarded"));
    Settle();
  }

  // A frame runs after the press and another after the release, so the two never fall into the
  // same frame.
  void PressLock() {
    PressAt({3.0F, 2.0F});
    driver.Step();
    Release();
    driver.Step();
  }

  // The store as a restarted app reads it from the data folder.
  [[nodiscard]] int Stored(const std::string& key) { return eng::KeyValueStore(engine.prefs().path()).GetInt(key, 0); }
};

struct StoredCase {
  const char* name;
  int stored;  // -1: no key
  bool unlocked;
};
// GoogleTest uses this to print the parameter in its messages, so a failure shows the case's name
// instead of raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredLock : public Locks, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLock, OnlyAStoredOneOpensTheLockWhenBegun) {
  const StoredCase& c = GetParam();
  // Written before the lock exists, as a value left by an earlier run would be. A stored -1 skips
  // the write, which keeps a missing key apart from a stored 0.
  if (c.stored >= 0) eng::PlayerPrefs::SetInt("LockMia", c.stored);
  Unlocking& lock = Lock("LockMia");
  Begin();
  EXPECT_EQ(lock.gameObject().activeSelf(), !c.unlocked);
  EXPECT_EQ(lock.playing->interactable, c.unlocked);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoredLock,
                         ::testing::Values(StoredCase{"Unset", -1, false}, StoredCase{"One", 1, true},
                                           StoredCase{"Two", 2, false}, StoredCase{"Zero", 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Locks, ARewardUnlocksForGoodAndIsSavedAtOnce) {
  Unlocking& lock = Lock("LockMia");
  Unlocking& other = Lock("LockZoe");
  Begin();
  RewardReady();
  PressLock();
  ASSERT_TRUE(max().OnScreen()) << "the press asks for a rewarded ad";
  EXPECT_EQ(AnalyticsManager::PlacementName, "UnlockChar");
  // The ad is only on screen at this point: asking for it must not open the lock before the reward
  // is earned.
  EXPECT_TRUE(lock.gameObject().activeSelf());
  ASSERT_TRUE(max().EarnReward());
  max().CloseFullScreen();
  Settle();
  EXPECT_FALSE(lock.gameObject().activeSelf());
  EXPECT_TRUE(lock.playing->interactable);
  // Stored opens a second store on the same file, so it sees what was written to disk and not what
  // the running engine holds in memory.
  EXPECT_EQ(Stored("LockMia"), 1) << "on disk before anything else saves the store";
  EXPECT_TRUE(other.gameObject().activeSelf()) << "each lock has its own key";
  EXPECT_EQ(Stored("LockZoe"), 0);
}

// Two ways to get no reward: a press while no ad is loaded, then a press whose ad is closed before
// the reward. Both must leave the lock shut and the store untouched.
TEST_F(Locks, ARewardThatNeverComesChangesNothing) {
  Unlocking& lock = Lock("LockMia");
  Begin();
  StartNetworks();
  PressLock();  // nothing loaded: no ad
  EXPECT_FALSE(max().OnScreen());
  ASSERT_TRUE(max().FillLoad("Rewarded"));
  Settle();
  PressLock();
  ASSERT_TRUE(max().OnScreen());
  max().CloseFullScreen();  // closed early, no reward
  Settle(3);
  EXPECT_TRUE(lock.gameObject().activeSelf());
  EXPECT_FALSE(lock.playing->interactable);
  // Checked as well as the number, because Stored returns 0 both for a missing key and for a
  // stored 0.
  EXPECT_FALSE(engine.prefs().HasKey("LockMia"));
  EXPECT_EQ(Stored("LockMia"), 0);
}

TEST_F(Locks, AnUnlockSurvivesARestartOnTheSameDataFolder) {
  Lock("LockMia");
  Begin();
  RewardReady();
  PressLock();
  ASSERT_TRUE(max().EarnReward());
  Settle();
  // The app starts again on the same data folder: a new engine, the same lock.
  eng::Engine restarted(Config(dataDir.path));
  // Makes the second engine the current one before its objects are created; the fixture's engine
  // is put back at the end of the test.
  restarted.MakeCurrent();
  eng::FrameDriver frames(restarted);
  eng::GameObject& button = restarted.CreateObject("Play");
  auto& play = button.AddComponent<eng::ui::Button>();
  play.interactable = false;
  // The name has to match the first lock's, since it is the key under which the unlock was stored.
  eng::GameObject& again = restarted.CreateObject("LockMia");
  again.AddComponent<Unlocking>().playing = play;
  frames.Step();
  EXPECT_FALSE(again.activeSelf());
  EXPECT_TRUE(play.interactable);
  // Puts the fixture's engine back while `restarted` still exists; that one is destroyed when the
  // test returns.
  engine.MakeCurrent();
}

TEST_F(Locks, ALockOnACanvasTakesThePressAsAUiPointerDown) {
  Unlocking& lock = Lock("LockMia");
  Begin();
  RewardReady();
  // A default event is enough to ask for the ad: the handler is called directly, with no screen
  // position, collider or release involved.
  eng::ui::PointerEventData press;
  lock.OnPointerDown(press);
  ASSERT_TRUE(max().OnScreen());
  ASSERT_TRUE(max().EarnReward());
  Settle();
  EXPECT_FALSE(lock.gameObject().activeSelf());
}

}  // namespace
