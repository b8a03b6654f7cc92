// The hair lock: sprite table, presets, layering rules, every tool's numbers, the
// comb / towel / ease states, and the pointer probe with its flag order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SalonFixture.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/CircleCollider2D.h"
#include "salon/BubbleWork.h"
#include "salon/RayCast_Controller.h"

using salon_test::Fields;
using salon_test::NameOf;

namespace {

// Most tests here act on one lock at (0, 1) with layer 3, colour 2, own length 0.3 and strand
// length 0.5. Two lengths are kept apart: Own() is the y scale of the lock itself, Strand() that
// of its child _hair. Tools change one, the other or both, so a check on one says nothing about
// the other.
class HairLock : public SalonTest {
 protected:
  void SetUp() override {
    // The lock is made before Begin(), so it is begun together with the rest of the scene. Tests
    // that make further locks later call driver.Step() before using them.
    lock = &MakeLock("Lock", {0.0F, 1.0F, 0.0F}, /*layer=*/3, /*colour=*/2, 0.3F, 0.5F);
    Begin();
  }

  [[nodiscard]] float Own() const { return lock->transform().localScale().y; }
  [[nodiscard]] float Strand() const { return lock->_hair->transform().localScale().y; }
  // Writes the scale behind the lock's back: leng and the length remembered when begun stay as
  // they were, which is what lets a test see a tool restore the strand.
  void SetStrand(float y) { lock->_hair->transform().SetLocalScale({1.0F, y, 1.0F}); }
  [[nodiscard]] std::string Shown() const { return NameOf(lock->_sprietRendereHair->sprite); }
  [[nodiscard]] std::string StrandSprite() const {
    return NameOf(lock->_hair->GetComponent<eng::SpriteRenderer>()->sprite);
  }
  // The drawing order is read from the renderer, apart from lock->layer, because the two can
  // differ: some calls change one and leave the other.
  [[nodiscard]] int Order() const { return lock->_sprietRendereHair->sortingOrder; }
  [[nodiscard]] nlohmann::json F() const { return Fields(*lock); }
  eng::BoxCollider2D& Box() { return *lock->GetComponent<eng::BoxCollider2D>(); }
  // The pointer as the character tracker last saw it.
  void Pointer(eng::Vec2 p) { character->mouseWorldPos = {p.x, p.y, -10.0F}; }
  // Fields are read through the JSON dump by name, so a renamed field breaks these checks at run
  // time, not when compiling.
  [[nodiscard]] float Field(const char* name) const { return F()[name].get<float>(); }
  [[nodiscard]] eng::Vec2 Field2(const char* name) const {
    auto v = F()[name];
    return {v[0].get<float>(), v[1].get<float>()};
  }
  // A foam bubble is listed, and a clearing of the foam has been started since.
  [[nodiscard]] bool ClearingFoam() const { return !Fields(*mc)["DestroyOneTime"].get<bool>(); }

  // The bubble is put at (3, 3), away from the lock, and entered in spawnedObjects by hand,
  // because that list is where the tests look for foam being cleared.
  BubbleWork& AddBubble() {
    // The static prefab is built on the first call and shared by later calls; each call still
    // instantiates its own bubble in the current engine.
    static const eng::PrefabRef kBubble = eng::MakePrefab("Bubble", [](eng::GameObject& root) {
      root.AddComponent<BubbleWork>().circleCollider = root.AddComponent<eng::CircleCollider2D>();
    });
    auto* b = engine.Instantiate(*kBubble, {3.0F, 3.0F, 0.0F}, 0.0F).GetComponent<BubbleWork>();
    mc->spawnedObjects.emplace_back(b);
    return *b;
  }

  Hair* lock = nullptr;
};

// --- Sprite table and presets ------------------------------------------------------------

TEST_F(HairLock, TheSpriteTableMapsColourPositionAndCurlWithColourSevenInRowFour) {
  // The sprite number is row x 3 + position. Colours 0 to 3 use rows 0 to 3, colour 7 uses row 4,
  // and colours 4 to 6 move on to rows 5 to 7. Colour 4 with id 9 is 5 x 3 + 2 = 17, and colour 7
  // with id 1 is 4 x 3 + 0 = 12. The curl picks the table, c0 to c2.
  struct Case {
    int colour, posId, curl;
    const char* sprite;
  };
  // posId is the SetSpriteHair id: 1, 7, 9 select positions 0, 1, 2.
  const Case cases[] = {{7, 1, 1, "c1_12"}, {4, 9, 0, "c0_17"}, {0, 1, 0, "c0_0"}, {3, 7, 2, "c2_10"},
                        {5, 1, 1, "c1_18"}, {6, 9, 2, "c2_23"}, {1, 7, 0, "c0_4"}, {2, 9, 1, "c1_8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    // Going back to -1 for each row matters because SetColor does nothing when given the colour it
    // already holds, and because SetCurlet would otherwise show a sprite for the colour of the row
    // before.
    lock->SetHaire(-1, 0.0F);  // colour and curl at -1
    lock->SetSpriteHair(c.posId);
    lock->SetCurlet(c.curl);  // records the curl; no colour yet, no sprite
    lock->SetColor(c.colour);
    EXPECT_EQ(Shown(), c.sprite);
  }
}

TEST_F(HairLock, OutOfRangeNumbersAreRecordedButNeverPickASprite) {
  lock->SetHaire(2, 0.0F);  // curl 1, colour 4: c1_15
  ASSERT_EQ(Shown(), "c1_15");
  lock->SetColor(4);  // the colour already shown: nothing, even from another curl variant
  EXPECT_EQ(Shown(), "c1_15");
  // Colour 8 has no row, so the sprite stays, yet the number is stored. That stored 8 is why the
  // SetCurlet(2) that follows finds no sprite either, although curl 2 itself is valid.
  lock->SetColor(8);
  EXPECT_EQ(Shown(), "c1_15");
  EXPECT_EQ(lock->_idHairColor, 8);
  lock->SetCurlet(2);
  EXPECT_EQ(Shown(), "c1_15");
  EXPECT_EQ(F()["_idHairCurlet"], 2);
  // The ids 1, 7 and 9 stand for positions 0, 1 and 2; another number leaves the position alone
  // instead of being stored, unlike colour and curl.
  lock->SetSpriteHair(2);  // not a sprite id: position stays
  EXPECT_EQ(F()["_idHairPos"], 0);
  lock->SetSpriteHair(9);
  EXPECT_EQ(F()["_idHairPos"], 2);
}

// Each preset must first undo whatever tools did to scale, rotation, strand and comb flags, then
// choose curl and colour. The rows share one lock, so a pose that leaked from one row would show
// in the next.
TEST_F(HairLock, ResetPresetsRestoreThePoseAndPickCurlAndColour) {
  struct Case {
    int id;
    int curl, colour;
    float strand;
    const char* sprite;
  };
  // Preset 5 differs from 4 just in its strand, 0.3 in place of 0.5. Presets 6 and -1 leave curl
  // and colour at -1, so no sprite is picked and the one from before, c0_21, stays.
  const Case cases[] = {{0, 0, 0, 0.5F, "c0_0"},    {1, 0, 0, 0.5F, "c0_0"},    {2, 1, 4, 0.5F, "c1_15"},
                        {3, 0, 6, 0.5F, "c0_21"},   {4, 2, 6, 0.5F, "c2_21"},   {5, 2, 6, 0.3F, "c2_21"},
                        {6, -1, -1, 0.5F, nullptr}, {-1, -1, -1, 0.5F, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("preset " + std::to_string(c.id));
    lock->SetHaire(3, 0.0F);  // a known sprite beforehand: c0_21
    // Disturb the pose.
    lock->transform().SetLocalScale({2.0F, 0.9F, 0.0F});
    lock->transform().SetLocalRotationZ(40.0F);
    SetStrand(0.8F);
    // Sets combo, comboEnd and comboLayer, so that the false flags and the order 3 checked below
    // are the preset's doing.
    lock->SetComb({1, 1, 0});

    // The second argument is far from zero on purpose: the rotation is still expected to end at 0.
    lock->SetHaire(c.id, 123.0F);

    EXPECT_FLOAT_EQ(Own(), 0.3F);
    EXPECT_FLOAT_EQ(lock->transform().localScale().x, 1.0F);
    EXPECT_FLOAT_EQ(lock->transform().localRotationZ(), 0.0F);
    EXPECT_NEAR(Strand(), c.strand, 1e-6);
    EXPECT_NEAR(lock->leng, c.strand, 1e-6);
    EXPECT_EQ(F()["_idHairCurlet"], c.curl);
    EXPECT_EQ(lock->_idHairColor, c.colour);
    EXPECT_EQ(Shown(), c.sprite != nullptr ? c.sprite : "c0_21");
    EXPECT_FALSE(F()["combo"].get<bool>());
    EXPECT_FALSE(F()["comboEnd"].get<bool>());
    EXPECT_FLOAT_EQ(Box().offset().y, 0.6F);
    // The collider is the strand length plus 1. Preset 5 shows which length counts: its strand
    // ends at 0.3, but the size is still 0.5 + 1 = 1.5, not 1.3.
    EXPECT_NEAR(Box().size().y, 0.5F + 1.0F, 1e-6) << "size from the strand before the preset";
    EXPECT_FLOAT_EQ(F()["yLenge"].get<float>(), 0.6F);
    EXPECT_EQ(Order(), 3);
  }
}

// --- Layering ----------------------------------------------------------------------------

TEST_F(HairLock, CombingDrawsFartherLocksAboveNearerOnesFromSixtySixUp) {
  // The rule works in tenths of a unit, so 1.25 units become 12.5. The expected layer 78 is 66
  // plus the whole part, 12; a lock farther from the pointer gets a higher number and is drawn
  // above.
  Pointer({0.0F, 2.25F});  // 1.25 from the lock: d = 12.5
  lock->ComboLayer();
  EXPECT_EQ(lock->layer, 78);
  EXPECT_EQ(Order(), 78);
  EXPECT_FLOAT_EQ(lock->distsnse, 12.5F);
  EXPECT_EQ(Field2("posInput"), (eng::Vec2{0.0F, 2.25F}));
  // ChangeLayer writes the order at once. With layer 0 the next ComboLayer call must change
  // neither number, although the pointer is still 12.5 away.
  lock->ChangeLayer(0);
  EXPECT_EQ(Order(), 0);
  EXPECT_FALSE(lock->comboLayer);
  lock->ComboLayer();
  EXPECT_EQ(lock->layer, 0) << "layer 0 and below stay out of the distance rule";
  EXPECT_EQ(Order(), 0);
}

TEST_F(HairLock, DryingDrawsNearerLocksAboveFartherOnes) {
  Pointer({0.0F, 2.25F});  // d = 12.5
  // The dryer's rule runs the other way from the comb's: 65 minus the whole part of 12.5 is 53, so
  // a smaller distance gives a higher layer.
  lock->LauerValue(0);
  EXPECT_EQ(lock->layer, 53);
  EXPECT_EQ(Order(), 53);
  EXPECT_FLOAT_EQ(lock->distsnse, 12.5F);
  EXPECT_EQ(Field2("posInput"), (eng::Vec2{0.0F, 2.25F}));
  // Below zero the layer itself is kept at -4 while the order goes to -16, so layer and order must
  // not be taken for the same number here.
  lock->ChangeLayer(-4);
  lock->LauerValue(0);
  EXPECT_EQ(lock->layer, -4);
  EXPECT_EQ(Order(), -16);
  // A lock at layer 0 needs two calls to join the rule. The first lifts the layer to 1 and leaves
  // the order at 0; the second finds a layer above 0 and gives 53.
  lock->ChangeLayer(0);
  lock->LauerValue(0);
  EXPECT_EQ(lock->layer, 1);
  EXPECT_EQ(Order(), 0) << "the 0-to-1 step leaves the order";
  lock->LauerValue(0);
  EXPECT_EQ(lock->layer, 53);
  // The layer is written directly, so the order is still the 53 of the last call. Mode 1 brings it
  // to the layer, 9, and mode 2 leaves it there; neither uses the distance, which would give 53
  // again.
  lock->layer = 9;
  lock->LauerValue(1);
  EXPECT_EQ(Order(), 9);
  lock->LauerValue(2);
  EXPECT_EQ(Order(), 9);
}

// --- Tools -------------------------------------------------------------------------------

TEST_F(HairLock, ScissorsShortenByThreeHundredthsDownToTheFirstLengthAtOrBelowPointSeventeen) {
  // Begun with a strand of 0.5, leng is set to the lock's own 0.3 so that both lengths can be
  // followed with one list. A cut happens while the length is above 0.17: 0.18 still qualifies and
  // drops to 0.15, and there the sixth and seventh calls change nothing.
  lock->leng = 0.3F;
  Pointer({0.5F, 1.5F});
  SetStrand(0.8F);  // stretched by the towel
  AddBubble();
  const float expected[] = {0.27F, 0.24F, 0.21F, 0.18F, 0.15F, 0.15F, 0.15F};
  const float yLenge[] = {-0.01F, -0.02F, -0.03F, -0.04F, -0.05F, -0.05F, -0.05F};  // from 0, only long cuts
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("cut " + std::to_string(i));
    lock->SetScisors();
    EXPECT_NEAR(Own(), expected[i], 1e-5);
    EXPECT_NEAR(lock->leng, expected[i], 1e-5);
    EXPECT_NEAR(Field("LengthBlower"), expected[i], 1e-5) << "the dryer keeps the cut length";
    EXPECT_NEAR(Field("yLenge"), yLenge[i], 1e-5);
    EXPECT_NEAR(Strand(), 0.5F, 1e-6) << "the strand goes back to its length when begun";
  }
  EXPECT_EQ(Field2("worldPoint"), (eng::Vec2{0.5F, 1.5F}));
  EXPECT_TRUE(ClearingFoam());
  EXPECT_TRUE(F()["comboEnd"].get<bool>());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face3");
  // The cut-hair particles play at the finger in the palette colour of the colour layer.
  EXPECT_TRUE(lock->HairPar->isPlaying());
  // The lock was made with colour 2, and its particles must follow that colour, not the number
  // that SetColor records.
  EXPECT_EQ(lock->HairPar->main.startColor, salon_test::PaletteColour(2));
  EXPECT_NEAR(lock->HairPar->transform().position().x, 0.5F, 1e-6);
  EXPECT_NEAR(lock->HairPar->transform().position().y, 1.5F, 1e-6);

  // Exactly 0.17 is not above 0.17: no cut.
  lock->transform().SetLocalScale({1.0F, 0.17F, 0.0F});
  // leng and the own scale are set together so that neither can pass the limit on its own. The
  // unchanged yLenge of -0.05 confirms that no cut was counted.
  lock->leng = 0.17F;
  lock->SetScisors();
  EXPECT_FLOAT_EQ(Own(), 0.17F);
  EXPECT_FLOAT_EQ(lock->leng, 0.17F);
  EXPECT_NEAR(Field("yLenge"), -0.05F, 1e-5);
}

// The strand's starting length decides what happens once no more can be cut. With 0.5, as in the
// test before, further calls leave the lock short; with 0.17 the next call gives the lock a fresh
// length of 0.35.
TEST_F(HairLock, ScissorsOnAShortStrandResetTheLockToPointThreeFive) {
  auto& shortLock = MakeLock("Short", {2, 1, 0}, 1, 0, 0.3F, 0.17F);
  driver.Step();
  shortLock.leng = 0.3F;
  // Five cuts of 0.03 take the lock from 0.3 to 0.15. The sixth call finds it below the limit, and
  // with the short strand it resets own length, leng, LengthBlower and yLenge together, while the
  // strand keeps its 0.17.
  for (int i = 0; i < 5; ++i) shortLock.SetScisors();
  EXPECT_NEAR(shortLock.transform().localScale().y, 0.15F, 1e-5);
  shortLock.SetScisors();
  EXPECT_NEAR(shortLock.transform().localScale().y, 0.35F, 1e-6);
  EXPECT_NEAR(shortLock.leng, 0.35F, 1e-6);
  EXPECT_NEAR(Fields(shortLock)["LengthBlower"].get<float>(), 0.35F, 1e-6);
  EXPECT_NEAR(Fields(shortLock)["yLenge"].get<float>(), 0.4F, 1e-6);
  EXPECT_NEAR(shortLock._hair->transform().localScale().y, 0.17F, 1e-6);
}

// The limit is tested before adding, so the result may pass it: 1.45 is below 1.5 and grows to
// 1.53, and the next call finds 1.53 and stops. yLenge rises by 0.01 just for the step that grew.
TEST_F(HairLock, TheGrowerAddsEightHundredthsUntilOnePointFive) {
  lock->transform().SetLocalScale({1.0F, 1.45F, 0.0F});
  lock->SetComb({0.0F, 3.0F, 0.0F});  // combed ...
  lock->SetComb();                    // ... and under the towel
  lock->EndCombo();                   // comboEnd cleared, combo and _towel as they were
  lock->SetComb({0.0F, 3.0F, 0.0F});
  lock->SetComb();
  SetStrand(0.8F);
  AddBubble();
  // The renderer is switched off so that the enabled state checked afterwards can be credited to
  // the grower.
  lock->_sprietRendereHair->SetEnabled(false);
  lock->SetHairGrow();
  EXPECT_NEAR(Own(), 1.53F, 1e-5);
  EXPECT_NEAR(lock->leng, 1.53F, 1e-5);
  EXPECT_NEAR(Field("LengthBlower"), 1.53F, 1e-5);
  EXPECT_NEAR(Field("yLenge"), 0.01F, 1e-6);
  EXPECT_NEAR(Strand(), 0.5F, 1e-6) << "the strand goes back to its length when begun";
  EXPECT_TRUE(lock->_sprietRendereHair->enabled());
  EXPECT_FALSE(F()["_towel"].get<bool>());
  EXPECT_FALSE(F()["combo"].get<bool>());
  EXPECT_TRUE(F()["comboEnd"].get<bool>());
  EXPECT_TRUE(ClearingFoam());
  lock->SetHairGrow();
  EXPECT_NEAR(Own(), 1.53F, 1e-5);
  EXPECT_NEAR(Field("yLenge"), 0.01F, 1e-6);
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face2");

  // Exactly 1.5 is not below 1.5: no growth.
  lock->transform().SetLocalScale({1.0F, 1.5F, 0.0F});
  // leng still holds 1.53 from before. That it reads 1.5 afterwards shows that the call takes over
  // the own length even when nothing grows.
  lock->SetHairGrow();
  EXPECT_FLOAT_EQ(Own(), 1.5F);
  EXPECT_FLOAT_EQ(lock->leng, 1.5F);
}

// Above 0.65 a step takes off 0.2, without stopping at the limit: 0.9, 0.7, then 0.5. At or below
// 0.65 the strand is set to 0.65 instead, so the third call lengthens it again and the fourth
// leaves it there.
TEST_F(HairLock, ThePhotoPoseShortensByPointTwoDownToPointSixFive) {
  lock->leng = 0.9F;
  SetStrand(0.9F);
  eng::Debug::SetEnabled(true);  // the ads manager follows "UseLogs", off by default
  eng::LogCapture log;
  const float strands[] = {0.7F, 0.5F, 0.65F, 0.65F};
  // The collider offset follows two rules. After a long step it equals yLenge, -0.1 and then -0.2;
  // after a short step it is a fixed 0.3, and yLenge plays no part.
  const float offsets[] = {-0.1F, -0.2F, 0.3F, 0.3F};   // yLenge starts at 0 here: -0.1 per long step
  const float yLenge[] = {-0.1F, -0.2F, -0.2F, -0.2F};  // the short steps leave it
  for (int i = 0; i < 4; ++i) {
    lock->SetPhoto();
    EXPECT_NEAR(Strand(), strands[i], 1e-5) << i;
    EXPECT_NEAR(lock->leng, strands[i], 1e-5) << i;
    EXPECT_NEAR(Field("yLenge"), yLenge[i], 1e-5) << i;
    EXPECT_NEAR(Box().size().y, strands[i] + 1.0F, 1e-5) << i;
    EXPECT_NEAR(Box().offset().y, offsets[i], 1e-5) << i;
  }
  // Each call logs, also those that no longer shorten the strand.
  EXPECT_EQ(log.Count("SetPhoto"), 4);
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face2");
}

// Two conditions must both hold before the layer moves: a layer above 1 and a pointer y above 2.
// The row with layer 1 fails the first and the rows at y 2.0 and 1.95 fail the second. The wet
// pose, turned by 180 degrees with the strand at leng, applies in all rows.
TEST_F(HairLock, TheShowerRelayersOnlyRaisedLocksUnderAHighPointer) {
  struct Case {
    int layer{};
    eng::Vec2 pointer;
    int want{};
  };
  // From (p.x, 5) to the lock at (0, 1): p.x = 3 gives 5 units, 50: 65 - 50 = 15.
  const Case cases[] = {
      {3, {3.0F, 2.5F}, 15}, {2, {3.0F, 2.5F}, 15}, {1, {3.0F, 2.5F}, 1}, {3, {3.0F, 2.0F}, 3}, {3, {3.0F, 1.95F}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << ", pointer y " << c.pointer.y);
    PressAt(c.pointer);
    driver.Step();
    // The limit is tested right at y 2.0, and a position that has gone through screen coordinates
    // may be off by a rounding error, enough to land on the wrong side.
    Pointer(c.pointer);  // exactly, not through the screen
    lock->layer = c.layer;
    lock->SetComb();  // comboEnd set: the wet pose clears it
    lock->SetShower();
    EXPECT_EQ(lock->layer, c.want);
    EXPECT_EQ(Order(), c.want);
    EXPECT_NEAR(lock->transform().rotationZ(), 180.0F, 1e-4);
    EXPECT_FLOAT_EQ(Strand(), lock->leng);
    EXPECT_FALSE(F()["comboEnd"].get<bool>());
    lock->EntTowel();  // back to a free lock for the next row
    // SetComb raised comboLayer, and the next row must start with a layer that nothing but the
    // shower rule can change.
    lock->comboLayer = false;
    Release();
    driver.Step();
  }
}

// The second lock is 2 units from the pointer, so its turning shows that the dryer works on locks
// that are not under the finger.
TEST_F(HairLock, TheDryerTurnsEveryLockAwayFromIt) {
  mc->Blower_Click();
  auto& right = MakeLock("Right", {2.0F, 1.0F, 0.0F}, 2, 0, 0.3F, 0.5F);
  driver.Step();
  // Dryer below the first lock, level with nothing else.
  PressAt({0.0F, -0.5F});
  driver.Step();
  EXPECT_NEAR(lock->transform().rotationZ(), 0.0F, 1e-3) << "up axis away from a dryer straight below";
  // From (2, 1) the dryer at (0, -0.5) lies down-left: up points up-right.
  float want = std::atan2(-2.0F, 1.5F) * eng::kRad2Deg;
  // The way from the dryer to this lock is (2, 1.5). A rotation that points the up axis along (x,
  // y) is atan2(-x, y), here about -53.1 degrees, which is a clockwise turn to the right.
  EXPECT_NEAR(right.transform().rotationZ(), want, 1e-3);
  EXPECT_TRUE(mc->BlowerPress);
  EXPECT_TRUE(lock->_hair->GetComponent<HairAnim>()->enabled());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "eyesShut");
  // Exactly on the lock: angle 0.
  MoveTo({2.0F, 1.0F});
  driver.Step();
  EXPECT_NEAR(right.transform().rotationZ(), 0.0F, 1e-4);
  // The sound is started by hand so that the check after the release proves that letting go stops
  // it.
  mc->DryerSound->Play();
  Release();
  driver.Step();
  EXPECT_FALSE(mc->BlowerPress);
  EXPECT_FALSE(lock->_hair->GetComponent<HairAnim>()->enabled());
  EXPECT_FALSE(mc->DryerSound->isPlaying());
  EXPECT_GE(world.device->record().cancels, 1);
}

// The press flag and the effect on the locks are separate: a pointer below y -1 still counts as
// pressing, but rotation, layer and strand animation stay untouched. The 30 degrees given first
// would be lost if the dryer turned the lock.
TEST_F(HairLock, DryingBelowWorldYMinusOneLeavesTheLocksButStillPresses) {
  mc->Blower_Click();
  lock->transform().SetRotationZ(30.0F);
  PressAt({0.0F, -1.05F});
  driver.Step();
  EXPECT_TRUE(mc->BlowerPress);
  EXPECT_NEAR(lock->transform().rotationZ(), 30.0F, 1e-4);
  EXPECT_EQ(lock->layer, 3);
  EXPECT_FALSE(lock->_hair->GetComponent<HairAnim>()->enabled());
}

// The dryer undoes what comb and towel stretched, but not what the scissors cut. Own length
// returns to LengthBlower, which the cut set to 0.3 - 0.03 = 0.27, and the strand returns to its
// 0.5.
TEST_F(HairLock, DryingKeepsTheCutLengthRestoresTheStrandAndDrawsNearerLocksAbove) {
  lock->SetScisors();                                   // own length and the held drying length 0.27
  lock->transform().SetLocalScale({1.0F, 0.9F, 0.0F});  // stretched by a comb
  SetStrand(0.8F);                                      // and by the towel
  mc->Blower_Click();
  PressAt({0.0F, -0.05F});  // 1.05 below the lock: d = 10.5
  driver.Step();
  EXPECT_NEAR(Own(), 0.27F, 1e-5);
  EXPECT_NEAR(Strand(), 0.5F, 1e-6) << "back to the strand length when begun";
  EXPECT_FALSE(F()["comboEnd"].get<bool>());
  EXPECT_EQ(lock->layer, 55);
  EXPECT_EQ(Order(), 55);
  // The pointer passes through screen coordinates here, hence the wider tolerance. The layer comes
  // out as 65 - 10 = 55, and half a tenth either way does not alter that whole part of 10.5.
  EXPECT_NEAR(lock->distsnse, 10.5F, 0.05F);
  EXPECT_NEAR(Field2("posInput").y, -0.05F, 0.01F);
  EXPECT_NEAR(Field2("worldPoint").y, -0.05F, 0.01F);
  EXPECT_NEAR(Field("LengthBlower"), 0.27F, 1e-5);
  // The layer is worked out anew from the distance in each frame, not from the previous layer;
  // otherwise it would drift while the dryer is held still.
  driver.Step();
  EXPECT_EQ(lock->layer, 55) << "held still: the same layer every frame";
}

// --- Comb, towel and ease ----------------------------------------------------------------

TEST_F(HairLock, CombStretchesAndTurnsTheLockUntilTheStrokeEnds) {
  lock->leng = 1.0F;
  AddBubble();
  lock->SetComb({1.0F, 2.0F, 0.0F});  // 1.414 from the lock: below 2 x leng
  auto f = F();
  EXPECT_TRUE(f["combo"].get<bool>() && f["comboEnd"].get<bool>() && lock->comboLayer);
  EXPECT_EQ(f["_posCombo"], (nlohmann::json{1.0, 2.0, 0.0}));
  EXPECT_TRUE(ClearingFoam());
  driver.Step();
  EXPECT_NEAR(Own(), std::sqrt(2.0F) * 0.5F + 0.2F, 1e-5);
  EXPECT_NEAR(lock->transform().rotationZ(), -45.0F, 1e-3);
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face1");
  lock->_sprietRendereHair->sortingOrder = 40;  // the re-layering moves the order
  // Ending the stroke clears both flags and puts the order back to the lock's layer, but does not
  // restore the own length; the stretch stays.
  lock->EndCombo();
  f = F();
  EXPECT_FALSE(f["combo"].get<bool>());
  EXPECT_FALSE(f["comboEnd"].get<bool>());
  EXPECT_EQ(Order(), lock->layer);
  lock->SetComb({5.0F, 1.0F, 0.0F});  // 5 away: too far to stretch, still turns
  const float own = Own();
  driver.Step();
  EXPECT_FLOAT_EQ(Own(), own);
  EXPECT_NEAR(lock->transform().rotationZ(), -90.0F, 1e-3);
  lock->SetComb({0.0F, 3.0F, 0.0F});  // exactly 2 x leng away: not below it, no stretch
  driver.Step();
  EXPECT_FLOAT_EQ(Own(), own);
  EXPECT_NEAR(lock->transform().rotationZ(), 0.0F, 1e-3);
}

// SetComb without a position is the towel. It follows the pointer and pulls the strand, not the
// own length, by the comb's formula: 0.6 x 0.5 + 0.2 = 0.5.
TEST_F(HairLock, TheTowelPullsTheStrandAndEasesBackInOneStep) {
  lock->leng = 0.5F;
  lock->SetComb();
  EXPECT_TRUE(lock->comboLayer);
  EXPECT_TRUE(F()["comboEnd"].get<bool>());
  EXPECT_TRUE(F()["_towel"].get<bool>());
  EXPECT_FALSE(F()["combo"].get<bool>());
  PressAt({0.0F, 1.6F});  // 0.6 above the lock
  driver.Step();
  driver.Step();
  EXPECT_NEAR(Strand(), 0.6F * 0.5F + 0.2F, 1e-4);
  EXPECT_NEAR(lock->transform().rotationZ(), 0.0F, 1e-3);
  lock->_sprietRendereHair->sortingOrder = 40;
  // EntTowel clears comboEnd but leaves _towel set, since that flag still has to trigger one ease
  // step in the next frame.
  lock->EntTowel();
  auto f = F();
  EXPECT_FALSE(f["comboEnd"].get<bool>());
  EXPECT_FALSE(f["combo"].get<bool>());
  EXPECT_TRUE(f["_towel"].get<bool>());
  EXPECT_EQ(Order(), lock->layer);
  // One ease step: t = dt x 20 = 1/3 of the way back to leng.
  SetStrand(0.8F);
  driver.Step();
  // The driver steps at 60 frames a second, so one step covers a third of the way: 0.8 - 0.3 / 3 =
  // 0.7. The step clears _towel, so the ease is not repeated and the strand stays at 0.7 without
  // reaching 0.5.
  const float t = 20.0F / 60.0F;
  EXPECT_NEAR(Strand(), 0.8F + (0.5F - 0.8F) * t, 1e-4);
  f = F();
  EXPECT_FALSE(f["_towel"].get<bool>());
  EXPECT_TRUE(f["comboEnd"].get<bool>()) << "0.7 is above leng - 0.02";
  driver.Step();
  EXPECT_NEAR(Strand(), 0.7F, 1e-4) << "Settled: nothing more";
}

// The counterpart of the case above. The ease goes from 0.3 to 0.5, still below leng - 0.02 =
// 0.88, so comboEnd stays false and the lock does not settle.
TEST_F(HairLock, AnEaseThatEndsShortOfTheRestLengthLeavesTheLockFree) {
  lock->leng = 0.9F;
  lock->SetComb();
  lock->EntTowel();
  SetStrand(0.3F);
  driver.Step();
  EXPECT_NEAR(Strand(), 0.3F + 0.6F / 3.0F, 1e-4);
  EXPECT_FALSE(F()["comboEnd"].get<bool>());
  EXPECT_FALSE(F()["_towel"].get<bool>());
}

// --- Pointer probe and RayCa -------------------------------------------------------------

class Probe : public HairLock {
 protected:
  void SetUp() override {
    HairLock::SetUp();
    engine.CreateObject("Probe").AddComponent<RayCast_Controller>();
    other = &MakeLock("Other", {0.1F, 1.1F, 0.0F}, 2, 5, 0.3F, 0.5F);  // overlaps the lock
    far = &MakeLock("Far", {4.0F, 1.0F, 0.0F}, 2, 1, 0.3F, 0.5F);
    driver.Step();
  }
  // The frame between press and release is needed for the probe to see the finger down. The point
  // lies between the centres of the two overlapping locks.
  void Touch() {
    PressAt({0.05F, 1.05F});
    driver.Step();
    Release();
    driver.Step();
  }
  Hair* other = nullptr;
  Hair* far = nullptr;
};

// The style sprite is numbered by each lock's own colour, so one touch gives curl2_2 to the lock
// of colour 2 and curl2_5 to the one of colour 5.
TEST_F(Probe, EveryLockUnderTheFingerTakesTheStyleOfItsColour) {
  mc->Curl2_Click();
  AddBubble();
  Touch();
  EXPECT_EQ(lock->_HairStyle, "Curl2");
  EXPECT_EQ(StrandSprite(), "curl2_2");
  EXPECT_EQ(other->_HairStyle, "Curl2");
  EXPECT_EQ(NameOf(other->_hair->GetComponent<eng::SpriteRenderer>()->sprite), "curl2_5");
  EXPECT_EQ(far->_HairStyle, "");
  EXPECT_TRUE(mc->RestartBtn->gameObject().activeSelf());
  // The foam does not vanish at once; the clearing needs some frames to empty the list.
  driver.StepSeconds(0.3F);
  EXPECT_TRUE(mc->spawnedObjects.empty()) << "the second curler clears the foam";
}

TEST_F(Probe, LocksOnTheIgnoreRaycastLayerAreLeftOut) {
  // The object's layer also carries the lock's colour, 10 plus the number, so this move replaces
  // layer 15. The lock still lies under the finger and is skipped because of its layer alone.
  other->gameObject().SetLayer(eng::Physics2D::IgnoreRaycastLayer);
  mc->Straight_Click();
  Touch();
  EXPECT_EQ(lock->_HairStyle, "Straight");
  EXPECT_EQ(other->_HairStyle, "");
}

// When several tool flags are set, one wins, in the order colour, first curler, second curler,
// straightener, shower. Each row sets neighbours in that order, so changing the order of the
// checks in RayCa makes a row fail.
TEST_F(Probe, TheFirstFlagInOrderWins) {
  struct Case {
    const char* name;
    // Pointers to members let a row name the flags it sets, and the loop sets them on the
    // controller with mc->*flag.
    std::vector<bool MainController::*> flags;
    const char* style;  // style afterwards (starting from none)
    bool hangsDown;     // the shower's wet pose
    bool clearsFoam;
  };
  const Case cases[] = {
      {"colour over curls and shower",
       {&MainController::Color_Bool, &MainController::Curl1_bool, &MainController::Shower_Bool},
       "",
       false,
       true},
      {"first curler over second", {&MainController::Curl1_bool, &MainController::Curl2_bool}, "Curl1", false, false},
      {"second curler over straightener",
       {&MainController::Curl2_bool, &MainController::Straight_bool},
       "Curl2",
       false,
       true},
      {"straightener over shower",
       {&MainController::Straight_bool, &MainController::Shower_Bool},
       "Straight",
       false,
       true},
      {"shower alone", {&MainController::Shower_Bool}, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one lock and one controller, so flags, style and rotation are reset before
    // each row.
    mc->Bool_False();
    lock->_HairStyle = "";
    lock->transform().SetLocalRotationZ(0.0F);
    for (auto flag : c.flags) mc->*flag = true;
    // In the colour row the lock has no style, so it takes no colour and its style stays empty;
    // the cleared foam is what shows that the colour branch ran.
    mc->HairColor_Selected = 7;
    // The Ref turns false once the bubble is destroyed, so it can be tested after the wait, where
    // a plain pointer would dangle.
    eng::Ref<BubbleWork> bubble = AddBubble();
    lock->RayCa();
    driver.StepSeconds(0.3F);
    EXPECT_EQ(lock->_HairStyle, c.style);
    EXPECT_EQ(std::abs(lock->transform().localRotationZ()) > 179.0F, c.hangsDown);
    EXPECT_EQ(!bubble, c.clearsFoam);
    // The first curler leaves its bubble alive, and it must not be in the list when the next row
    // runs.
    mc->spawnedObjects.clear();
  }
}

// Recolouring changes the object's layer to 10 + 6 = 16 and the strand sprite to number 6 of the
// style already worn. The curler used next reads the colour from the lock again, which gives
// curl1_6.
TEST_F(Probe, ColourSprayRecoloursStyledLocksAndTheCurlerFollowsTheNewColour) {
  mc->Color_Click(6);
  lock->_HairStyle = "Straight";
  Touch();
  EXPECT_EQ(StrandSprite(), "straight_6");
  EXPECT_EQ(lock->gameObject().layer(), 16);
  EXPECT_EQ(other->gameObject().layer(), 15) << "a lock without a style takes no colour";
  EXPECT_EQ(NameOf(other->_hair->GetComponent<eng::SpriteRenderer>()->sprite), "strand");
  mc->Curl_Click();
  Touch();
  EXPECT_EQ(StrandSprite(), "curl1_6");
}

TEST_F(Probe, TheColourSprayOnAnUnstyledLockShutsTheEyesAndClearsTheFoamOnly) {
  mc->Color_Click(3);
  eng::Ref<BubbleWork> bubble = AddBubble();
  // The finger stays down during the checks, because the face goes back to neutral after a
  // release. Layer 12 is still the lock's first colour, 10 + 2.
  PressAt({0.05F, 1.05F});
  driver.Step();
  EXPECT_FALSE(mc->REyes->activeSelf());
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "eyesShut");
  EXPECT_EQ(StrandSprite(), "strand");
  EXPECT_EQ(lock->gameObject().layer(), 12);
  driver.StepSeconds(0.3F);
  EXPECT_FALSE(bubble);
}

TEST_F(Probe, TheFirstCurlerLeavesTheFoam) {
  mc->Curl_Click();
  eng::Ref<BubbleWork> bubble = AddBubble();
  Touch();
  driver.StepSeconds(0.3F);
  EXPECT_TRUE(bubble);
  EXPECT_EQ(lock->_HairStyle, "Curl1");
  EXPECT_EQ(NameOf(mc->face_sp->sprite), "face0") << "neutral again after the release";
}

TEST_F(Probe, TheShowerHangsWetLocksDownAndKeepsLowLayers) {
  mc->Shower_Click();
  PressAt({0.05F, 1.05F});
  driver.Step();
  EXPECT_NEAR(lock->transform().localRotationZ(), 180.0F, 1e-4);
  EXPECT_NEAR(other->transform().localRotationZ(), 180.0F, 1e-4);
  EXPECT_EQ(lock->layer, 3) << "pointer below y 2 keeps the layer";
  EXPECT_FLOAT_EQ(Strand(), lock->leng);
}

}  // namespace

namespace {

// The field dump (a later QA tool reads it) names every field of every salon component.
TEST_F(HairLock, EveryComponentDumpsEveryFieldByName) {
  auto& probe = engine.CreateObject("Probe").AddComponent<RayCast_Controller>();
  auto& bubble = engine.CreateObject("Bubble").AddComponent<BubbleWork>();
  struct Case {
    const eng::Component* c;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {lock,
       {"_sprietRendereHair",
        "_spriteHair_0",
        "_spriteHair_1",
        "_spriteHair_2",
        "_hair",
        "_startScale",
        "_startScaleHair",
        "_startRot",
        "_xScale",
        "_timeCount",
        "leng",
        "combo",
        "comboEnd",
        "_towel",
        "_posCombo",
        "posInput",
        "distsnse",
        "_idHairPos",
        "_idHairColor",
        "_idHairCurlet",
        "layer",
        "comboLayer",
        "yLenge",
        "_comboLayer",
        "used",
        "_HairStyle",
        "HairPar",
        "Instance",
        "Press",
        "LengthBlower",
        "_HairLength",
        "cam",
        "worldPoint"}},
      {character, {"cam", "mouseWorldPos"}},
      {&bubble, {"circleCollider"}},
      {&probe, {"cam"}},
  };
  for (const Case& c : cases) {
    auto f = Fields(*c.c);
    EXPECT_EQ(f.size(), c.fields.size()) << c.c->TypeName();
    for (const char* name : c.fields) EXPECT_TRUE(f.contains(name)) << c.c->TypeName() << "." << name;
  }
  // Sprite arrays are dumped as lists of sprite names, so the entry at index 12 reads c1_12.
  EXPECT_EQ(Fields(*lock)["_spriteHair_1"][12], "c1_12");
  EXPECT_FLOAT_EQ(Fields(*lock)["_timeCount"].get<float>(), 0.5F);
}

}  // namespace
