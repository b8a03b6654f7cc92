// The tools that touch the hair: the stroke tool end to end with the scissors, its
// polyline and flag rules, the shampoo sponge, the draggable tools and the shower,
// trigger zones and the finger cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../salon/SalonFixture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Tween.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "salon/BubbleWork.h"
#include "salon/tools/TriggerCheck.h"
#include "salon/tools/shower/ShowerObj.h"
#include "salon/tools/shower/WorkingDrag.h"
#include "salon/tools/sponge/MouseColliderMovement.h"
#include "salon/tools/stroke/ComdPos.h"
#include "salon/tools/towel/DragObjects.h"

using salon_test::Fields;
using salon_test::NameOf;

namespace {

// Used for the collider and for the stroke's Arr alike, so tests can tell when a release has put
// the resting shape back.
const std::vector<eng::Vec2> kRestShape = {{-20.0F, -20.0F}, {-19.0F, -20.0F}};  // off the hair

class Tools : public SalonTest {
 protected:
  // The stroke tool at the world origin over the given locks.
  ComdPos& MakeStroke(const std::vector<Hair*>& locks) {
    // The batch lasts until the function returns, so the collider, the locks and Arr are all in
    // place before it ends.
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject("Stroke");
    auto& edge = go.AddComponent<eng::EdgeCollider2D>();
    edge.SetTrigger(true);
    edge.SetPoints(kRestShape);
    auto& stroke = go.AddComponent<ComdPos>();
    stroke._dge = edge;
    // The locks go in as the caller lists them. The stroke sorts them by layer when it begins, and
    // the given order then decides between equal layers.
    for (Hair* h : locks) stroke._hair.emplace_back(h);
    stroke.Arr = kRestShape;
    return stroke;
  }

  // A stroke from `from` to `to` in `frames` frames (one point a frame), still held.
  void Stroke(eng::Vec2 from, eng::Vec2 to, int frames) {
    // The press gives the first point and each frame of the loop one more, so `frames` frames make
    // frames + 1 points: from x 0 to 0.6 in 3 frames gives 0, 0.2, 0.4 and 0.6. The caller has to
    // release.
    PressAt(from);
    driver.Step();
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      driver.Step();
    }
  }

  // The length as drawn, which is the lock's vertical scale; the tests compare it with the leng
  // field.
  static float Own(const Hair& h) { return h.transform().localScale().y; }
  // Read from the component's field dump instead of from the member.
  static bool ComboEnd(const Hair& h) { return Fields(h)["comboEnd"].get<bool>(); }
};

// --- The typical event, end to end -------------------------------------------------------

TEST_F(Tools, ScissorsAcrossLocksCutThemPlayTheirColoursAndRenumberOnRelease) {
  // Four locks in a row; drawn at layers 3, 0, 1, 2 on colour layers of colours 0, 3, 5, 8.
  const int layers[] = {3, 0, 1, 2};
  const int colours[] = {0, 3, 5, 8};
  std::vector<Hair*> locks;
  locks.reserve(4);
  for (int i = 0; i < 4; ++i) {
    locks.push_back(&MakeLock("Lock" + std::to_string(i), {0.6F * static_cast<float>(i), 1.0F, 0.0F}, layers[i],
                              colours[i], 0.3F, 0.5F));
  }
  // Far to the right of the stroke, so it must keep its length. It began above layer 0, though, so
  // it still takes part in the renumbering.
  auto& untouched = MakeLock("Untouched", {5.0F, -1.0F, 0.0F}, 4, 1, 0.3F, 0.5F);
  locks.push_back(&untouched);
  ComdPos& stroke = MakeStroke(locks);
  driver.SetDelta(0.02F);  // one fixed step a frame
  Begin();
  mc->Scissor_Click();

  // Six frames across the row: the polyline (seven points at most) then spans it all.
  Stroke({-0.3F, 1.0F}, {2.1F, 1.0F}, 6);
  // The points lie 0.4 apart from -0.3 to 2.1 and the locks at 0, 0.6, 1.2 and 1.8, so the line
  // between the points has to do the touching, not the points alone.
  for (int i = 0; i < 4; ++i) EXPECT_LT(Own(*locks[i]), 0.3F) << "lock " << i << " cut while the stroke passed";
  EXPECT_TRUE(mc->ScssorSound->isPlaying());
  EXPECT_FALSE(mc->TrimmerSound->isPlaying());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face3");
  driver.Step(10);  // held still: contact stays go on cutting

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("lock " + std::to_string(i));
    // 0.3 - 5 x 0.03: the first length at or below 0.17, then no further.
    EXPECT_NEAR(Own(*locks[i]), 0.15F, 1e-5);
    // The lengths run 0.30, 0.27, 0.24, 0.21, 0.18, 0.15. As 0.18 is still above 0.17 a fifth cut
    // follows, and after that longer contact changes nothing.
    EXPECT_NEAR(locks[i]->leng, 0.15F, 1e-5);
    EXPECT_TRUE(locks[i]->HairPar->isPlaying());
    EXPECT_EQ(locks[i]->HairPar->main.startColor, salon_test::PaletteColour(colours[i]));
    EXPECT_TRUE(ComboEnd(*locks[i]));
  }
  EXPECT_NEAR(Own(untouched), 0.3F, 1e-6);
  EXPECT_GT(SoundsPlaying(), 0);

  Release();
  driver.Step();
  EXPECT_EQ(SoundsPlaying(), 0) << "release stops every tool sound";
  for (Hair* h : locks) EXPECT_FALSE(ComboEnd(*h)) << h->name();
  // Locks that began above 0, by their layers at release (1, 2, 3, 4): ranks 0, 1, 2, 3.
  EXPECT_EQ(locks[2]->layer, 0);
  EXPECT_EQ(locks[3]->layer, 1);
  EXPECT_EQ(locks[0]->layer, 2);
  EXPECT_EQ(untouched.layer, 3);
  EXPECT_EQ(locks[1]->layer, 0) << "a lock that began at 0 is not renumbered";
  // The drawing order has to follow the new layer, or the renumbering would not show on screen.
  EXPECT_EQ(locks[0]->_sprietRendereHair->sortingOrder, 2);
  // After a stroke on hair the collider is switched off and its shape put back, so the next press
  // cannot touch locks along the old line.
  EXPECT_FALSE(stroke._dge->enabled());
  EXPECT_EQ(stroke._dge->points(), kRestShape);
  EXPECT_FALSE(Fields(stroke)["_activ"].get<bool>());
  EXPECT_TRUE(mc->ScissorBool) << "the tool stays selected";
}

// --- Stroke polyline and flags -----------------------------------------------------------

TEST_F(Tools, TheStrokeKeepsTheNewestSevenDistinctPointsAboveWorldYMinusTwo) {
  // No locks are needed, as only the points and the collider's shape are looked at.
  ComdPos& stroke = MakeStroke({});
  driver.SetDelta(0.02F);
  Begin();
  // Below the line: nothing taken.
  Stroke({0.0F, -2.5F}, {1.0F, -2.2F}, 3);
  EXPECT_TRUE(stroke.pointsList.empty());
  EXPECT_EQ(stroke._dge->points(), kRestShape);
  Release();
  driver.Step();

  // One point: the collider keeps its shape; holding still adds nothing.
  PressAt({0.0F, 1.0F});
  // Four frames at the same spot add one point, not four.
  driver.Step(4);
  EXPECT_EQ(stroke.pointsList.size(), 1U);
  EXPECT_EQ(stroke._dge->points(), kRestShape);
  // The second point makes the polyline.
  MoveTo({0.5F, 1.0F});
  driver.Step();
  EXPECT_EQ(stroke._dge->pointCount(), 2);
  EXPECT_TRUE(stroke._dge->enabled());
  EXPECT_NEAR(stroke.mousePos.x, 0.5F, 0.01F);
  EXPECT_EQ(stroke.mousePos.z, 0.0F);
  // With the two points already taken this makes ten, at x 0 to 4.5 in steps of 0.5. The newest
  // seven run from 1.5 to 4.5.
  for (int i = 2; i < 10; ++i) {
    MoveTo({0.5F * static_cast<float>(i), 1.0F});
    driver.Step();
  }
  EXPECT_EQ(stroke._dge->pointCount(), 7);
  // One fewer than the collider holds: the oldest point has already left the list, so the next one
  // brings it to seven again.
  EXPECT_EQ(stroke.pointsList.size(), 6U);
  EXPECT_NEAR(stroke._dge->points().back().x, 4.5F, 0.01F);
  EXPECT_NEAR(stroke._dge->points().front().x, 1.5F, 0.01F);
  Release();
  driver.Step();
  EXPECT_TRUE(stroke.pointsList.empty());
  EXPECT_EQ(stroke._dge->points(), kRestShape);
}

TEST_F(Tools, WithCombAndScissorsBothSetOnlyTheCombActs) {
  auto& lock = MakeLock("Lock", {0.3F, 1.0F, 0.0F}, 1, 0, 0.3F, 0.5F);
  MakeStroke({&lock});
  driver.SetDelta(0.02F);
  Begin();
  mc->Comb_Click();
  // Set by hand, so that two tool flags are true at once.
  mc->ScissorBool = true;
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);
  EXPECT_TRUE(Fields(lock)["combo"].get<bool>());
  EXPECT_TRUE(lock.comboLayer);
  EXPECT_NEAR(lock.leng, 0.3F, 1e-6) << "not cut";
  EXPECT_TRUE(mc->CombSound->isPlaying());
  EXPECT_FALSE(mc->ScssorSound->isPlaying());
}

TEST_F(Tools, TheGrowerAndTheTrimmerTakeTheirOwnSounds) {
  auto& lock = MakeLock("Lock", {0.3F, 1.0F, 0.0F}, 1, 0, 0.3F, 0.5F);
  MakeStroke({&lock});
  driver.SetDelta(0.02F);
  Begin();
  mc->Grower_Click();
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);
  EXPECT_GT(Own(lock), 0.3F);
  EXPECT_TRUE(mc->GrowSound->isPlaying());
  // Ends the first tool's contact and sound, so that what plays next comes from the second tool.
  Release();
  driver.Step();
  mc->Scissor_Click();
  // Set on top of the scissors flag, which is what swaps the scissors sound for the trimmer's.
  mc->TrimmBool = true;
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);
  EXPECT_TRUE(mc->TrimmerSound->isPlaying());
  EXPECT_FALSE(mc->ScssorSound->isPlaying());
}

TEST_F(Tools, AToolSoundStartsOnceNotAtEveryContactStep) {
  auto& lock = MakeLock("Lock", {0.3F, 1.0F, 0.0F}, 1, 0, 0.3F, 0.5F);
  ComdPos& stroke = MakeStroke({&lock});
  driver.SetDelta(0.02F);
  Begin();
  mc->Scissor_Click();
  // A clip of known length makes the moment when an unrepeated sound ends predictable.
  mc->ScssorSound->clip = eng::AudioClip::Tone("snip", 1.0F);
  const double pressed = engine.time().unscaledTime;
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);  // contact from the second point on
  ASSERT_TRUE(mc->ScssorSound->isPlaying());
  driver.Step(25);                // half a second of contact stays
  // Eight new points from y 1.5 to 5 push all the earlier ones out of the seven-point line, so it
  // no longer crosses the lock at y 1.
  for (int i = 1; i <= 8; ++i) {  // off the lock, still held
    MoveTo({0.6F, 1.0F + 0.5F * static_cast<float>(i)});
    driver.Step();
  }
  ASSERT_EQ(Fields(stroke)["_layer"], 0);
  // The frames so far are 1 + 3 + 25 + 8 = 37, or 0.74 s, so a sound started once is still playing
  // here.
  ASSERT_TRUE(mc->ScssorSound->isPlaying());
  // Started once in the first 0.08 s, the one-second sound is over by 1.1 s; restarted at
  // every contact step it would sound until a second after the last one.
  driver.StepSeconds(static_cast<float>(pressed + 1.1 - engine.time().unscaledTime));
  EXPECT_FALSE(mc->ScssorSound->isPlaying());
}

TEST_F(Tools, RenumberingKeepsTiedLocksInTheirEarlierOrder) {
  auto& a = MakeLock("A", {3.0F, 1.0F, 0.0F}, 2, 0);
  auto& b = MakeLock("B", {4.0F, 1.0F, 0.0F}, 2, 1);
  auto& c = MakeLock("C", {0.3F, 1.0F, 0.0F}, 1, 2);
  auto& d = MakeLock("D", {5.0F, 1.0F, 0.0F}, 0, 3);
  MakeStroke({&b, &a, &d, &c});  // sorted when begun: D, C, B, A (ties keep this order)
  driver.SetDelta(0.02F);
  Begin();
  mc->Scissor_Click();
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);  // touches C only
  Release();
  driver.Step();
  // C is first with layer 1. B and A tie at 2 and keep the order they were given in, so they get 1
  // and 2. D began at 0 and is left out, which is why it shares 0 with C.
  EXPECT_EQ(c.layer, 0);
  EXPECT_EQ(b.layer, 1);
  EXPECT_EQ(a.layer, 2);
  EXPECT_EQ(d.layer, 0);
}

TEST_F(Tools, AStrokeThatTouchesNothingLeavesTheRanks) {
  auto& a = MakeLock("A", {0.0F, 1.0F, 0.0F}, 5, 0);
  auto& b = MakeLock("B", {3.0F, 1.0F, 0.0F}, 2, 1);
  ComdPos& stroke = MakeStroke({&a, &b});
  driver.SetDelta(0.02F);
  Begin();
  mc->Comb_Click();
  // Runs two units above the locks, so nothing is touched.
  Stroke({0.0F, 3.0F}, {3.0F, 3.0F}, 4);
  Release();
  driver.Step();
  // Renumbering would have turned 5 and 2 into 1 and 0.
  EXPECT_EQ(a.layer, 5);
  EXPECT_EQ(b.layer, 2);
  EXPECT_TRUE(stroke._dge->enabled()) << "only a stroke on hair disables the collider";
  // Begun: the locks sorted by layer, and those above 0 kept for the renumbering.
  ASSERT_EQ(stroke._hair.size(), 2U);
  EXPECT_EQ(stroke._hair[0].get(), &b);
  EXPECT_EQ(stroke.usedHair.size(), 2U);
}

TEST_F(Tools, EndingContactWithTheLastLockStopsDistanceRelayering) {
  auto& a = MakeLock("A", {0.3F, 1.0F, 0.0F}, 1, 0);
  auto& far = MakeLock("Far", {5.0F, 1.0F, 0.0F}, 1, 1);
  ComdPos& stroke = MakeStroke({&a, &far});
  driver.SetDelta(0.02F);
  Begin();
  mc->Comb_Click();
  // Set by hand on a lock the stroke never reaches. When it is cleared at the end, that shows the
  // end of contact resets the tool's other locks too, not just the one that was left.
  far.comboLayer = true;
  Stroke({0.0F, 1.0F}, {0.6F, 1.0F}, 3);
  // Counts the locks now in contact; the far one does not add to it.
  EXPECT_EQ(Fields(stroke)["_layer"], 1);
  EXPECT_TRUE(a.comboLayer);
  for (int i = 1; i <= 7; ++i) {  // the polyline leaves the lock behind
    MoveTo({0.6F, 1.0F + 0.5F * static_cast<float>(i)});
    driver.Step();
  }
  EXPECT_EQ(Fields(stroke)["_layer"], 0);
  EXPECT_FALSE(a.comboLayer);
  EXPECT_FALSE(far.comboLayer);
}

TEST_F(Tools, TheFixedStepSeesTheFramesPointerStateNoneOnceOrTwice) {
  struct Case {
    float dt;
    bool releaseInStepFrame;  // arrange for the release frame to hold a fixed step
    bool renumbered;
  };
  // 0.01 s frames: every other frame has no fixed step; 0.04 s frames have two.
  const Case cases[] = {{0.01F, false, false}, {0.01F, true, true}, {0.04F, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << (c.releaseInStepFrame ? " release with a step" : ""));
    auto& a = MakeLock("A", {0.3F, 1.0F, 0.0F}, 4, 0);
    auto& b = MakeLock("B", {0.3F, 1.1F, 0.0F}, 7, 1);
    ComdPos& stroke = MakeStroke({&a, &b});
    driver.SetDelta(c.dt);
    driver.Step();
    mc->Comb_Click();
    Stroke({0.0F, 1.05F}, {0.6F, 1.05F}, 6);
    // Line up the release frame: the frame after one with a fixed step has none at 0.01 s.
    auto stepped = [&] {
      double before = engine.time().fixedTime;
      driver.Step();
      return engine.time().fixedTime != before;
    };
    // At 0.04 s each frame holds fixed steps, so there is nothing to line up, and the loop below
    // would never end.
    if (c.dt < 0.02F) {
      // Steps until a frame turns out the opposite of what the release frame should be. At 0.01 s
      // the two kinds alternate, so to get a release with a fixed step it stops right after a
      // frame without one.
      while (stepped() == c.releaseInStepFrame) {
      }
    }
    double before = engine.time().fixedTime;
    Release();
    driver.Step();
    // Confirms that the line-up worked before the result is judged.
    EXPECT_EQ(engine.time().fixedTime != before, c.releaseInStepFrame);
    driver.Step(3);
    // The layers start at 4 and 7 and become 0 and 1. Without a fixed step in the release frame,
    // the later steps no longer see the release, so the old layers stay and _activ remains set.
    EXPECT_EQ(a.layer == 0 && b.layer == 1, c.renumbered) << a.layer << " " << b.layer;
    EXPECT_EQ(Fields(stroke)["_activ"].get<bool>(), !c.renumbered);
    // Cleared away so the next case's stroke meets only its own two locks.
    engine.Destroy(a.gameObject());
    engine.Destroy(b.gameObject());
    engine.Destroy(stroke.gameObject());
    driver.Step();
  }
}

// --- Shampoo sponge ----------------------------------------------------------------------

class Sponge : public Tools {
 protected:
  void SetUp() override {
    eng::Engine::Batch batch(engine);
    parent = &engine.CreateObject("Bubbles");
    eng::GameObject& go = engine.CreateObject("Sponge");
    auto& c = go.AddComponent<eng::CircleCollider2D>();
    c.SetTrigger(true);
    c.SetRadius(0.05F);
    sponge = &go.AddComponent<MouseColliderMovement>();
    sponge->parentBubble = *parent;
    // The bubble work is handed the collider on its own root; the foam test later checks that a
    // placed bubble no longer has one.
    sponge->bubbleTemplate = eng::MakePrefab("Bubble", [](eng::GameObject& root) {
      root.AddComponent<BubbleWork>().circleCollider = root.AddComponent<eng::CircleCollider2D>();
    });
  }
  // Locks in a row along y = 1 at the given x positions; the sponge visits each.
  void Visit(const std::vector<float>& xs) {
    for (float x : xs) {
      MoveTo({x, 1.0F});
      // Three frames on the lock and three away from it, so that each visit begins a new contact.
      driver.Step(3);
      MoveTo({x, 3.0F});  // off the hair between visits
      driver.Step(3);
    }
  }
  eng::GameObject* parent = nullptr;
  MouseColliderMovement* sponge = nullptr;
};

TEST_F(Sponge, FoamIsSpacedAndCappedAndTheSpongeSoundFollowsTheFinger) {
  // A small limit lets a few locks reach the cap; the tool's own default is 70.
  sponge->countLimit = 3;
  for (float x : {0.0F, 0.1F, 1.0F, 2.0F, 3.0F, 4.0F}) MakeLock("L" + std::to_string(x), {x, 1.0F, 0.0F});
  Begin();
  mc->Shampoo_Click();
  // Pressed above the hair: the sound follows the finger and needs no contact with a lock.
  PressAt({0.0F, 3.0F});
  driver.Step();
  EXPECT_TRUE(mc->BubbleSound->isPlaying());

  Visit({0.0F, 0.1F});  // the second lock is within 0.2 of the first bubble
  ASSERT_EQ(mc->spawnedObjects.size(), 1U);
  // Held as a Ref, not a plain pointer, because the test later asks whether the bubble still
  // exists.
  eng::Ref<BubbleWork> oldest = mc->spawnedObjects[0];
  EXPECT_EQ(oldest->transform().parent(), &parent->transform());
  EXPECT_NEAR(oldest->transform().position().x, 0.0F, 0.01F);
  EXPECT_FALSE(mc->TutorialObj->activeSelf());
  EXPECT_TRUE(mc->RestartBtn->gameObject().activeSelf());
  EXPECT_EQ(oldest->GetComponent<eng::CircleCollider2D>(), nullptr) << "bubbles never touch anything";

  Visit({1.0F, 2.0F});
  ASSERT_EQ(mc->spawnedObjects.size(), 3U);
  Visit({3.0F});  // at the limit: the oldest goes instead of a new one
  EXPECT_EQ(mc->spawnedObjects.size(), 2U);
  EXPECT_EQ(sponge->oldestObject.get(), oldest.get());
  // The oldest bubble leaves the list at once, but its object may need up to a quarter second to
  // go.
  driver.StepSeconds(0.25F);
  EXPECT_FALSE(oldest);
  // The list is now at two, below the limit of three, so this visit adds a bubble again.
  Visit({4.0F});
  EXPECT_EQ(mc->spawnedObjects.size(), 3U);

  Release();
  driver.Step();
  EXPECT_FALSE(mc->BubbleSound->isPlaying());
}

TEST_F(Sponge, WithoutTheShampooTheSpongeLeavesNoFoam) {
  MakeLock("L", {0.0F, 1.0F, 0.0F});
  Begin();
  mc->Comb_Click();
  PressAt({0.0F, 3.0F});
  driver.Step();
  // Passes over a lock just as in the foam test, so the tool chosen is what makes the difference.
  Visit({0.0F});
  EXPECT_TRUE(mc->spawnedObjects.empty());
  EXPECT_FALSE(mc->BubbleSound->isPlaying());
}

// --- Draggable tools and the shower ------------------------------------------------------

TEST_F(Tools, ADroppedToolSnapsBackWithinTwoAndAHalfUnitsAndIsPutAwayBeyond) {
  // Declared outside the block, since the batch has to end before Begin while the towel is still
  // needed afterwards.
  eng::GameObject* towel = nullptr;
  DragObjects* dragged = nullptr;
  {
    eng::Engine::Batch batch(engine);
    towel = &engine.CreateObject("Towel");
    towel->AddComponent<eng::BoxCollider2D>().SetSize({0.5F, 0.5F});
    dragged = &towel->AddComponent<DragObjects>();
    dragged->InitialPos = {1.0F, -3.0F, 0.0F};
  }
  eng::GameObject& go = *towel;
  DragObjects& drag = *dragged;
  Begin();
  // The towel was created elsewhere, so it is the start of the tool that moves it to its rest
  // place.
  EXPECT_EQ(go.transform().localPosition(), drag.InitialPos);
  PressAt({1.0F, -3.0F});
  driver.Step();
  MoveTo({2.0F, -2.0F});
  driver.Step(2);
  EXPECT_NEAR(go.transform().position().x, 2.0F, 0.01F);
  // A dragged tool is held at z -2, and this depth counts in the drop distance below.
  EXPECT_EQ(go.transform().position().z, -2.0F);

  // Exactly 2.5 from the rest place (1.5 across, 2 in depth): back home.
  go.transform().SetPosition({2.5F, -3.0F, -2.0F});
  drag.OnMouseUp();
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(go.transform().localPosition(), drag.InitialPos);
  // Now 1.6 across and 2 in depth, about 2.56 from the rest place and so just beyond the limit.
  go.transform().SetPosition({2.6F, -3.0F, -2.0F});
  drag.OnMouseUp();
  EXPECT_FALSE(go.activeSelf());
  // A tool that was put away must be back at its rest place when it is taken out again, not where
  // it was dropped.
  go.SetActive(true);
  EXPECT_EQ(go.transform().localPosition(), drag.InitialPos);
}

class Shower : public Tools {
 protected:
  void SetUp() override {
    eng::Engine::Batch batch(engine);
    head = &engine.CreateObject("ShowerObj");
    head->transform().SetPosition({3.0F, 3.0F, 0.0F});
    head->AddComponent<eng::BoxCollider2D>();
    head->AddComponent<eng::Animator>();
    drag = &head->AddComponent<WorkingDrag>();
    // The copy is named "Spray" so that Find can tell whether one exists; the particle object has
    // a different full name and does not match.
    drag->sprayTemplate = eng::MakePrefab("Spray", [](eng::GameObject& root) { root.name = "Spray"; });
    drag->Pos = {3.0F, 3.0F, 0.0F};
    eng::GameObject& showerGo = engine.CreateObject("Shower");
    showerGo.transform().SetPosition({-3.0F, 3.0F, 0.0F});
    shower = &showerGo.AddComponent<ShowerObj>();
    auto& p = engine.CreateObject("Spray pars").AddComponent<eng::ParticleSystem>();
    // Without this the particles could already be running, and isPlaying would say nothing about
    // the shower.
    p.main.playOnAwake = false;
    shower->pars = p;
  }
  void PressHead() {
    PressAt({3.0F, 3.0F});
    driver.Step();
  }
  eng::GameObject* head = nullptr;
  WorkingDrag* drag = nullptr;
  ShowerObj* shower = nullptr;
};

TEST_F(Shower, TheShowerHeadSpraysAtTheFingerAndGlidesBackOnRelease) {
  Begin();
  mc->Shower_Click();
  PressHead();
  EXPECT_NE(engine.Find("Spray"), nullptr);
  EXPECT_TRUE(mc->ShowerSound->isPlaying());
  MoveTo({1.0F, 2.0F});
  driver.Step(2);
  EXPECT_TRUE(shower->pars->isPlaying());
  EXPECT_NEAR(shower->pars->transform().position().x, 1.0F, 0.01F);
  // Placed away from home by hand, so the glide back has a known distance to cover.
  head->transform().SetPosition({0.0F, 0.0F, 0.0F});
  Release();
  driver.Step();
  EXPECT_EQ(engine.Find("Spray"), nullptr);
  EXPECT_FALSE(mc->Shower_Bool);
  EXPECT_FALSE(mc->ShowerSound->isPlaying());
  EXPECT_FALSE(shower->pars->isPlaying());
  // The shower object jumps straight back to where it started, while the head takes time to glide.
  EXPECT_EQ(shower->transform().position(), (eng::Vec3{-3.0F, 3.0F, 0.0F}));
  driver.StepSeconds(0.45F);
  EXPECT_NEAR(head->transform().localPosition().x, 3.0F, 1e-4);

  // A second press in the same choice still sprays and sounds, but the spray no longer runs.
  PressHead();
  EXPECT_NE(engine.Find("Spray"), nullptr);
  EXPECT_TRUE(mc->ShowerSound->isPlaying());
  driver.Step(2);
  EXPECT_FALSE(shower->pars->isPlaying());
}

TEST_F(Shower, ReleasingAnyDraggedToolStopsTheShowerSoundOnly) {
  // The object's name decides whether it sprays, so renaming it is enough to turn the head into
  // another tool.
  head->name = "Sponge";
  Begin();
  mc->Shower_Click();
  PressHead();
  EXPECT_EQ(engine.Find("Spray"), nullptr) << "only the shower head sprays";
  // Started by hand to make sure there is a sound for the release to stop.
  mc->ShowerSound->Play();
  eng::Tween sway = eng::tw::DOMoveX(head->transform(), 4.0F, 5.0F);
  // Paused before the release, so that finding it running afterwards shows the release resumed it.
  sway.Pause();
  Release();
  driver.Step();
  EXPECT_FALSE(mc->ShowerSound->isPlaying());
  EXPECT_TRUE(sway.IsPlaying()) << "the tool's paused tweens go on";
  // Releasing the shower head clears this flag; releasing any other tool must leave it set.
  EXPECT_TRUE(mc->Shower_Bool);
  drag->OnEnableFalse();
  driver.Step();
  EXPECT_EQ(head->GetComponent<WorkingDrag>(), nullptr);
}

// --- Trigger zones -----------------------------------------------------------------------

TEST_F(Tools, TriggerZonesAnimateOnlyLayerNineObjectsWhileTheyOverlap) {
  eng::GameObject& zone = engine.CreateObject("Zone");
  zone.AddComponent<eng::BoxCollider2D>().SetTrigger(true);
  zone.AddComponent<TriggerCheck>();
  // Makes a box outside the zone with its animator off, so that only entering the zone can switch
  // the animator on. The layer is the one difference between the two objects.
  auto make = [&](const char* name, int layer) -> eng::Animator& {
    eng::GameObject& go = engine.CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition({5.0F, 0.0F, 0.0F});
    go.AddComponent<eng::BoxCollider2D>();
    auto& a = go.AddComponent<eng::Animator>();
    a.SetEnabled(false);
    return a;
  };
  eng::Animator& nine = make("Nine", 9);
  eng::Animator& four = make("Four", 4);
  Begin();
  nine.transform().SetPosition({0.2F, 0.0F, 0.0F});
  four.transform().SetPosition({0.2F, 0.0F, 0.0F});
  // A few frames, so that a physics step can notice the new overlap.
  driver.Step(3);
  EXPECT_TRUE(nine.enabled());
  EXPECT_FALSE(four.enabled());
  nine.transform().SetPosition({5.0F, 0.0F, 0.0F});
  driver.Step(3);
  EXPECT_FALSE(nine.enabled());
}

// --- Finger cursor -----------------------------------------------------------------------

class Finger : public Tools {
 protected:
  // Index 0 is the colour spray, 1 the dryer's air and 2 the straightener's steam, the order the
  // cases below check them in.
  eng::ParticleSystem& Par(int i) { return *finger->Pars[static_cast<std::size_t>(i)]; }
};

TEST_F(Finger, ParticlesFollowTheFirstMatchingToolFlag) {
  // Added only so the last check can show that the cursor removes its own collider.
  finger->gameObject().AddComponent<eng::BoxCollider2D>();
  Begin();
  struct Case {
    const char* name;
    // Pointers to the controller's flags, so a case can switch on several tools at once and show
    // which one wins.
    std::vector<bool MainController::*> flags;
    eng::Vec2 at;
    bool spray, air, steam;
    // Null means that no tool sound may play.
    const char* sound;
  };
  const Case cases[] = {
      {"colour over dryer",
       {&MainController::Color_Bool, &MainController::Blower_bool},
       {1, 1},
       true,
       false,
       false,
       "SpraySound"},
      {"dryer", {&MainController::Blower_bool}, {1, 1}, false, true, false, "DryerSound"},
      {"dryer below y -1", {&MainController::Blower_bool}, {1, -1.2F}, false, false, false, nullptr},
      {"straightener", {&MainController::Straight_bool}, {1, 1}, false, false, true, "CurlSound"},
      {"no tool", {}, {1, 1}, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the flags of the case before, so only this case's tools are set.
    mc->Bool_False();
    for (auto flag : c.flags) mc->*flag = true;
    mc->HairColor_Selected = 4;
    PressAt(c.at);
    driver.Step();
    EXPECT_NEAR(finger->transform().position().x, c.at.x, 0.01F);
    EXPECT_EQ(Par(0).isPlaying(), c.spray);
    EXPECT_EQ(Par(1).isPlaying(), c.air);
    EXPECT_EQ(Par(2).isPlaying(), c.steam);
    if (c.spray) {
      EXPECT_EQ(Par(0).main.startColor, salon_test::PaletteColour(4));
    }
    // Goes through all the tool sounds, so a second one playing beside the expected one fails as
    // well.
    for (eng::AudioSource* s : toolSounds) {
      EXPECT_EQ(s->isPlaying(), c.sound != nullptr && s->name() == c.sound) << s->name();
    }
    Release();
    driver.Step();
    // After a release the cursor is parked at x 20, well away from the hair.
    EXPECT_EQ(finger->transform().localPosition(), (eng::Vec3{20.0F, 0.0F, 0.0F}));
    EXPECT_FALSE(Par(0).isPlaying() || Par(1).isPlaying() || Par(2).isPlaying());
  }
  EXPECT_EQ(finger->GetComponent<eng::BoxCollider2D>(), nullptr);
}

TEST_F(Finger, TheScissorsTrailIsOneChildRemovedOnRelease) {
  Begin();
  mc->Scissor_Click();
  PressAt({0.5F, 0.5F});
  // Three frames held down: a trail made anew in each frame would give more than one extra child.
  driver.Step(3);
  // The three particle children and the trail make four; asserted because the next lines read the
  // child at index 3.
  ASSERT_EQ(finger->transform().childCount(), 4);
  EXPECT_EQ(finger->transform().GetChild(3)->gameObject().name, "Trail");
  EXPECT_EQ(finger->obbjj.get(), &finger->transform().GetChild(3)->gameObject());
  Release();
  driver.Step();
  EXPECT_EQ(finger->transform().childCount(), 3);
  // A second press must make a new trail, as the first one was destroyed on release.
  PressAt({0.5F, 0.5F});
  driver.Step();
  EXPECT_EQ(finger->transform().childCount(), 4);
}

}  // namespace

namespace {

TEST_F(Tools, EveryToolDumpsEveryFieldByName) {
  ComdPos& stroke = MakeStroke({});
  auto& sponge = engine.CreateObject("Sponge").AddComponent<MouseColliderMovement>();
  auto& drag = engine.CreateObject("Drag").AddComponent<DragObjects>();
  auto& working = engine.CreateObject("Working").AddComponent<WorkingDrag>();
  auto& shower = engine.CreateObject("Shower").AddComponent<ShowerObj>();
  auto& zone = engine.CreateObject("Zone").AddComponent<TriggerCheck>();
  struct Case {
    const eng::Component* c;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {&stroke, {"_dge", "_hair", "cam", "pointsList", "usedHair", "Arr", "_activ", "_layer", "mousePos"}},
      {&sponge, {"parentBubble", "bubbleTemplate", "mousePosition", "countLimit", "oldestObject", "newObject"}},
      {&drag, {"mousePosition", "InitialPos"}},
      {&working, {"sprayTemplate", "Pos"}},
      {&shower, {"pars", "initialPos"}},
      {&zone, {}},
      {finger, {"Pars", "TrailTemplate", "cam", "HairColors", "obbjj", "_Instance"}},
  };
  for (const Case& c : cases) {
    auto f = Fields(*c.c);
    // The equal count catches a field that is not listed here and the name check catches one that
    // is missing, so together they fix the exact set.
    EXPECT_EQ(f.size(), c.fields.size()) << c.c->TypeName();
    for (const char* name : c.fields) EXPECT_TRUE(f.contains(name)) << c.c->TypeName() << "." << name;
  }
  EXPECT_EQ(Fields(sponge)["countLimit"], 70);
  // A template is dumped as its name, not as its contents.
  EXPECT_EQ(Fields(*finger)["TrailTemplate"], "Trail");
}

}  // namespace
