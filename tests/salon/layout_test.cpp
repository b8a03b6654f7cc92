// The hair layout authoring data: the layout text giving every lock its layer (and the
// clear errors when it does not), front and back hair, stored lock and back-hair poses,
// and the pose file with its refusal of names that would leave the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SalonFixture.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/SortingLayer.h"
#include "salon/hair/HairInit.h"
#include "salon/hair/HairSave.h"
#include "salon/hair/HairTest.h"
#include "salon/hair/Player.h"

using salon_test::NameOf;

namespace {

// Locks get layers 100, 101, 102 and so on, far from the numbers in most texts, so a layer that
// was left alone can be told from one that was read.
class HairLayout : public SalonTest {
 protected:
  // n locks at layer 100 + i, and a HairTest over them reading `text`.
  HairTest& Layout(const std::string& text, int n) {
    eng::Debug::SetEnabled(true);  // the ads manager follows "UseLogs", off by default
    for (int i = 0; i < n; ++i) {
      std::string name = std::to_string(i);
      name.insert(0, 1, 'H');  // "H" + ... trips GCC 12's bounds warning in Release builds
      locks.push_back(&MakeLock(name, {0.5F * i, 1.0F, 0.0F}, 100 + i));
    }
    auto& t = engine.CreateObject("HairTest").AddComponent<HairTest>();
    // The order of this list matters: the first usable line of the text belongs to the first lock
    // in it, the second line to the second lock.
    for (Hair* h : locks) t.hair.emplace_back(h->gameObject());
    // The text has to be in place before the test calls Begin(), since HairTest reads it when
    // begun.
    t.hairInfo = {"Test_layout.txt", text};
    return t;
  }
  [[nodiscard]] std::vector<int> Layers() const {
    std::vector<int> out;
    for (Hair* h : locks) out.push_back(h->layer);
    return out;
  }
  // Collects just the entries at error level, so ordinary log lines do not disturb the count that
  // the tests check.
  [[nodiscard]] std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : driver.log().Entries())
      if (e.level == eng::LogLevel::Error) out.push_back(e.text);
    return out;
  }
  std::vector<Hair*> locks;
};

struct LayoutCase {
  const char* what;
  const char* text;
  std::vector<int> layers;  // for three locks starting at 100, 101, 102
  const char* error;        // part of the one error expected, or "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description in place of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// "an empty line takes no number" -> "AnEmptyLineTakesNoNumber".
std::string TestName(const std::string& what) {
  std::string out;
  bool start = true;
  for (char ch : what) {
    // The cast is needed because std::isalnum and std::toupper are undefined for negative values,
    // which a plain char can hold.
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
      start = true;
      continue;
    }
    out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    start = false;
  }
  return out;
}

class LayoutText : public HairLayout, public ::testing::WithParamInterface<LayoutCase> {};

// Each text is read for three locks, and a bad line affects its own lock alone: that lock keeps
// its layer while the others still take theirs.
TEST_P(LayoutText, GivesEachLockFieldTwoOfItsLine) {
  const LayoutCase& c = GetParam();
  Layout(c.text, 3);
  Begin();  // HairTest reads the text when begun
  EXPECT_EQ(Layers(), c.layers) << c.what;
  std::vector<std::string> errors = Errors();
  if (std::string(c.error).empty()) {
    EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors[0]);
  } else {
    // ASSERT stops the test here if there is no error, so errors[0] below is not read from an
    // empty vector.
    ASSERT_EQ(errors.size(), 1U) << c.what;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Test_layout.txt"), std::string::npos) << errors[0];
  }
}

// Fields count from 0, so field 2 of "x;y;7;z;" is 7. A field counts once a separator closes it,
// and the last character of a line is dropped. In "p_q_3_" with a carriage return that character
// is the return and 3 is found; without it the closing '_' is lost and the line has no field 2.
// The range row shows that both ends, -32768 and 32767, are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutText,
    ::testing::Values(
        LayoutCase{"separators ';' and '_', carriage returns", "x;y;7;z;\r\np_q_3_\r\na;b;-2;\r\n", {7, 3, -2}, ""},
        LayoutCase{"an empty line takes no number", "a;b;5;\r\n\n\nc;d;6;\r\ne;f;8;\r\n", {5, 6, 8}, ""},
        LayoutCase{"the last character is never read: the final separator drops field 2",
                   "a;b;5;\r\np_q_3_\nc;d;9;\r\n",
                   {5, 101, 9},
                   "line 2 (\"p_q_3_\") has no field 2 for lock H1"},
        LayoutCase{"field 2 not a whole number keeps the layer",
                   "a;b;5;\r\na;b;2.5;\r\na;b;+12;\r\n",
                   {5, 101, 12},
                   "field 2 \"2.5\" is not a whole number; H1 keeps layer 101"},
        LayoutCase{"field 2 beyond the drawing orders keeps the layer",
                   "a;b;-2147483648;\r\na;b;-32768;\r\na;b;32767;\r\n",
                   {100, -32768, 32767},
                   "field 2 \"-2147483648\" is outside the drawing orders -32768..32767; H0 keeps layer 100"},
        LayoutCase{"a lock without a line keeps its layer",
                   "a;b;5;\r\na;b;6;\r\n",
                   {5, 6, 102},
                   "no line for lock 2 (H2): it describes 2 locks, the character has 3; H2 keeps layer 102"}),
    [](const auto& param) { return TestName(param.param.what); });

// Two countings must not be mixed up. Empty lines are skipped when lines are matched to locks, so
// "a;b;x;" belongs to the third lock, but they do count for the position given in the message,
// which is 4. The carriage return appears there in escaped form.
TEST_F(HairLayout, TheBadWholeNumberLineIsNamedByItsLineInTheText) {
  // The third lock's line sits on text line 4, after an empty line.
  Layout("a;b;1;\r\na;b;2;\r\n\na;b;x;\r\n", 3);
  Begin();
  std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("line 4 (\"a;b;x;\\r\")"), std::string::npos) << errors[0];
  EXPECT_EQ(Layers(), (std::vector<int>{1, 2, 102}));
}

// Line keys run on across readings: the first uses 0 and 1, the second adds 2 and 3. The locks
// look up keys 0 and 1 and so keep layers 1 and 2, while the new text is stored as "3:a|b|9"
// without reaching a lock.
TEST_F(HairLayout, ASecondReadingAddsTheLinesAgainAndKeepsTheFirstReadingsLayers) {
  HairTest& t = Layout("a;b;1;\r\na;b;2;\r\n", 2);
  Begin();
  t.hairInfo.text = "a;b;8;\r\na;b;9;\r\n";
  t.StartGame();
  EXPECT_EQ(Layers(), (std::vector<int>{1, 2}));
  auto f = salon_test::Fields(t);
  EXPECT_EQ(f["_keyLines"], 4);
  EXPECT_EQ(f["_dictionaryLines"][3], "3:a|b|9");
}

// Reading the text changes the lock's layer but not its renderer. The order stays at 100 until
// StartGame runs again and copies layer 7 to the order and to _comboLayer.
TEST_F(HairLayout, TheLayersTakeEffectWhenTheLockNextAppliesItsLayer) {
  Layout("a;b;7;\r\n", 1);
  Begin();
  EXPECT_EQ(locks[0]->_sprietRendereHair->sortingOrder, 100);  // captured before the text was read
  locks[0]->StartGame();
  EXPECT_EQ(locks[0]->_sprietRendereHair->sortingOrder, 7);
  EXPECT_EQ(salon_test::Fields(*locks[0])["_comboLayer"], 7);
}

TEST_F(HairLayout, CheckSortsByTheFirstSpriteRenderersSortingLayer) {
  HairTest& t = Layout("a;b;1;\r\na;b;2;\r\na;b;3;\r\n", 3);
  const int front = eng::SortingLayer::Add("LayoutFront");
  // Just H1 moves to the added sorting layer. It alone ends up in FrontHairs, and the two locks
  // left on their former layer go to BackHairs.
  locks[1]->_sprietRendereHair->sortingLayerID = front;  // the lock's own renderer comes first
  Begin();
  t.Check();
  ASSERT_EQ(t.FrontHairs.size(), 1U);
  EXPECT_EQ(t.FrontHairs[0].get(), &locks[1]->gameObject());
  EXPECT_EQ(t.BackHairs.size(), 2U);
  t.ShowFrontHideBack();
  EXPECT_TRUE(locks[1]->gameObject().activeSelf());
  EXPECT_FALSE(locks[0]->gameObject().activeSelf());
  // Sorting layers are held in static state, not in the engine of one test, so the added layer is
  // removed before other tests run.
  eng::SortingLayer::Reset();
}

// --- Stored lock layout, back-hair pose -------------------------------------------------

class StoredLayout : public SalonTest {
 protected:
  void SetUp() override {
    eng::Debug::SetEnabled(true);
    parent = &engine.CreateObject("Front");
    lock = &MakeLock("H3", {0.0F, 0.0F, 0.0F});
    lock->transform().SetParent(&parent->transform());
    // The x scale differs from 1 so that a test can tell whether it is kept or overwritten.
    lock->transform().SetLocalScale({0.8F, 1.0F, 1.0F});
    init = &lock->gameObject().AddComponent<HairInit>();
    // Nine sprites for each style cover the colour numbers 0 to 8, which belong to object layers
    // 10 to 18.
    init->Curl1_Sps = salon_test::Sprites("curl1_", 9);
    init->Curl2_Sps = salon_test::Sprites("curl2_", 9);
    init->Strght_Sps = salon_test::Sprites("straight_", 9);
    Begin();
  }
  void Store(const char* suffix, float v) { engine.prefs().SetFloat(std::string("FrontH3") + suffix, v); }
  [[nodiscard]] std::string StrandSprite() const {
    return NameOf(lock->_hair->GetComponent<eng::SpriteRenderer>()->sprite);
  }
  eng::GameObject* parent = nullptr;
  Hair* lock = nullptr;
  HairInit* init = nullptr;
};

// Of the scale just y is stored: x keeps its 0.8 and z becomes 0. The colour key holds an object
// layer, so 15 means sprite number 15 - 10 = 5 of the stored style.
TEST_F(StoredLayout, AppliesPoseStyleSpriteAndColourLayerFromTheKeys) {
  Store("Scale_YVal", 1.3F);
  Store("Rot_ZVal", 170.0F);
  Store("Pos_XVal", -0.4F);
  Store("Pos_YVal", 0.9F);
  engine.prefs().SetInt("FrontH3Color_Val", 15);
  engine.prefs().SetString("FrontH3Style_Val", "Curl2");
  init->ApplyStoredLayout();
  eng::Transform& t = lock->transform();
  EXPECT_FLOAT_EQ(t.localScale().x, 0.8F);
  EXPECT_FLOAT_EQ(t.localScale().y, 1.3F);
  EXPECT_FLOAT_EQ(t.localScale().z, 0.0F);
  EXPECT_FLOAT_EQ(t.localRotationZ(), 170.0F);
  EXPECT_FLOAT_EQ(t.localPosition().x, -0.4F);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.9F);
  EXPECT_EQ(StrandSprite(), "curl2_5");
  EXPECT_EQ(lock->_HairStyle, "Curl2");
  EXPECT_EQ(lock->gameObject().layer(), 15);
  EXPECT_TRUE(driver.log().Contains("OnVali"));
}

// Colour and style are handled in steps. With the unknown style "Braid" the layer 18 is still
// applied, but sprite and _HairStyle are not. Layer 19 is past the last colour, so even the known
// style "Straight" changes nothing and the lock stays on 18.
TEST_F(StoredLayout, AnUnknownStyleStillTakesTheColourLayerAndAColourOutsideTheRangeNeither) {
  engine.prefs().SetInt("FrontH3Color_Val", 18);
  engine.prefs().SetString("FrontH3Style_Val", "Braid");
  init->ApplyStoredLayout();
  EXPECT_EQ(StrandSprite(), "strand");
  EXPECT_EQ(lock->gameObject().layer(), 18);
  EXPECT_EQ(lock->_HairStyle, "");
  engine.prefs().SetInt("FrontH3Color_Val", 19);
  engine.prefs().SetString("FrontH3Style_Val", "Straight");
  init->ApplyStoredLayout();
  EXPECT_EQ(StrandSprite(), "strand");
  EXPECT_EQ(lock->gameObject().layer(), 18);
}

// The back hair takes sprite 1 of the chosen style, which matches layer 10 + 1 = 11. The sprite
// goes to the separate back object, while style and layer are set on the lock that carries
// HairInit.
TEST_F(StoredLayout, BackHairStyleUsesColourOneAndLayerEleven) {
  eng::GameObject& back = engine.CreateObject("Back");
  back.AddComponent<eng::SpriteRenderer>();
  init->backHair = back;
  // The stored text differs from the style chosen below, which makes it visible which of the two
  // ends up in _HairStyle: the stored one for Straight, the chosen one for Curl1.
  engine.prefs().SetString("FrontH3Style_Val", "Stored");
  init->StyleName = "Straight";
  init->ApplyBackHairStyle();
  EXPECT_EQ(NameOf(back.GetComponent<eng::SpriteRenderer>()->sprite), "straight_1");
  EXPECT_EQ(lock->_HairStyle, "Stored");  // Straight first, then the stored text
  EXPECT_EQ(init->ColorName, 11);
  EXPECT_EQ(lock->gameObject().layer(), 11);
  init->StyleName = "Curl1";
  init->ApplyBackHairStyle();
  EXPECT_EQ(NameOf(back.GetComponent<eng::SpriteRenderer>()->sprite), "curl1_1");
  EXPECT_EQ(lock->_HairStyle, "Curl1");
}

TEST_F(StoredLayout, BackHairPoseAndSortingOrderComeFromTheKeysWhenBegun) {
  eng::GameObject& piece = engine.CreateObject("B1", &parent->transform());
  auto& sr = piece.AddComponent<eng::SpriteRenderer>();
  const std::pair<const char*, float> keys[] = {{"Xpos", 0.2F}, {"Ypos", 1.5F}, {"Xsca", 1.1F},
                                                {"Ysca", 0.9F}, {"Zsca", 1.0F}, {"Rotz", -12.0F}};
  for (const auto& [k, v] : keys) engine.prefs().SetFloat(std::string("FrontB1") + k, v);
  engine.prefs().SetInt("FrontB1SortVal", -4);
  // HairSave is added after the keys are written because it reads them when begun, in the step
  // that follows. The keys start with "FrontB1", from parent and piece.
  piece.AddComponent<HairSave>().backHair = piece;
  driver.Step();
  EXPECT_FLOAT_EQ(piece.transform().localPosition().x, 0.2F);
  EXPECT_FLOAT_EQ(piece.transform().localPosition().y, 1.5F);
  EXPECT_FLOAT_EQ(piece.transform().localScale().x, 1.1F);
  EXPECT_FLOAT_EQ(piece.transform().localScale().y, 0.9F);
  EXPECT_FLOAT_EQ(piece.transform().localRotationZ(), -12.0F);
  EXPECT_EQ(sr.sortingOrder, -4);
}

// --- Pose file ------------------------------------------------------------------------------

TEST_F(StoredLayout, PlayerSaveWritesThePoseFileInKeyOrder) {
  // Saving has to work without this reference: the expected Sort of 6 is the order of the strand's
  // renderer, set in the next statement.
  lock->_sprietRendereHair = nullptr;
  lock->_hair->GetComponent<eng::SpriteRenderer>()->sortingOrder = 6;
  // The parent is moved so that world and local position differ. The file must hold the world
  // position, 1 + 0.5 = 1.5 and 2 + 0 = 2.
  parent->transform().SetPosition({1.0F, 2.0F, 0.0F});
  lock->transform().SetLocalPosition({0.5F, 0.0F, 0.0F});
  lock->transform().SetRotationZ(-90.0F);
  auto& player = lock->gameObject().AddComponent<Player>();
  ASSERT_TRUE(player.Save());
  auto text = eng::files::ReadAll(eng::files::Join(dataDir.path, "H3.json"));
  ASSERT_TRUE(text.has_value());
  // ordered_json keeps the keys as they stand in the file; the plain json type would sort them by
  // name and hide a wrong order.
  auto pose = nlohmann::ordered_json::parse(*text);
  std::vector<std::string> keys;
  for (auto it = pose.begin(); it != pose.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Sort", "Rot", "Position", "Scale"}));
  EXPECT_EQ(pose["Sort"], 6);
  // Rotation is saved in the range from 0 to 360, so the -90 set above is written as 270.
  EXPECT_NEAR(pose["Rot"].get<float>(), 270.0F, 1e-3);
  EXPECT_NEAR(pose["Position"][0].get<float>(), 1.5F, 1e-5);
  EXPECT_NEAR(pose["Position"][1].get<float>(), 2.0F, 1e-5);
  EXPECT_NEAR(pose["Scale"][0].get<float>(), 0.8F, 1e-5);
  EXPECT_TRUE(driver.log().Contains("Save"));
}

TEST_F(StoredLayout, PlayerLoadPutsTheSavedPoseBack) {
  auto* first = lock->_hair->GetComponent<eng::SpriteRenderer>();
  first->sortingOrder = 6;
  lock->transform().SetLocalPosition({0.5F, 0.25F, 0.0F});
  lock->transform().SetRotationZ(-90.0F);
  lock->transform().SetLocalScale({0.7F, 1.2F, 1.0F});
  auto& player = lock->gameObject().AddComponent<Player>();
  ASSERT_TRUE(player.Save());
  const eng::Vec3 saved = lock->transform().position();
  // Order, position, rotation and scale are all changed after saving, so each value checked below
  // must have come from the file.
  first->sortingOrder = 0;
  lock->transform().SetLocalPosition({3.0F, 3.0F, 0.0F});
  lock->transform().SetRotationZ(10.0F);
  lock->transform().SetLocalScale({1.0F, 1.0F, 1.0F});
  ASSERT_TRUE(player.Load());
  EXPECT_EQ(first->sortingOrder, 6);
  EXPECT_NEAR(lock->transform().position().x, saved.x, 1e-5);
  EXPECT_NEAR(lock->transform().position().y, saved.y, 1e-5);
  // Adding 360 and taking the remainder brings -90 and 270 to the same number, so the check holds
  // for either form of the angle.
  EXPECT_NEAR(std::fmod(lock->transform().rotationZ() + 360.0F, 360.0F), 270.0F, 1e-3);
  EXPECT_FLOAT_EQ(lock->transform().localScale().x, 0.7F);
  EXPECT_FLOAT_EQ(lock->transform().localScale().y, 1.2F);
}

// A pose file that was edited or cut short is refused with its reason; the object keeps
// its pose.
TEST_F(StoredLayout, PlayerLoadRefusesABadPoseFileAndKeepsThePose) {
  // Each row breaks one thing. 4294967296 is 2 to the power of 32, a whole number that does not
  // fit in 32 bits, and 1e300 is finite as a double but not as a float. The row with the bad Scale
  // has good values before it, so Load must check the whole file before it moves anything.
  const std::pair<const char*, const char*> cases[] = {
      {"", "not a JSON object"},
      {R"({"Sort":1,"Rot":0,"Position":[0,0,0],"Scale":[1,1)", "not a JSON object"},
      {R"([1,2,3])", "not a JSON object"},
      {R"({"Rot":0,"Position":[0,0,0],"Scale":[1,1,1]})", "\"Sort\" is not a whole number"},
      {R"({"Sort":4294967296,"Rot":0,"Position":[0,0,0],"Scale":[1,1,1]})", "\"Sort\" is outside the 32-bit range"},
      {R"({"Sort":1,"Rot":"90","Position":[0,0,0],"Scale":[1,1,1]})", "\"Rot\" is not a finite number"},
      {R"({"Sort":1,"Rot":0,"Position":[0,1e300,0],"Scale":[1,1,1]})", "\"Position\" is not three finite numbers"},
      {R"({"Sort":1,"Rot":0,"Position":[0,0,0],"Scale":{"x":1}})", "\"Scale\" is not three finite numbers"},
  };
  auto& player = lock->gameObject().AddComponent<Player>();
  lock->transform().SetLocalPosition({0.5F, 0.25F, 0.0F});
  const eng::Vec3 before = lock->transform().position();
  for (const auto& [text, reason] : cases) {
    ASSERT_TRUE(eng::files::WriteAtomic(eng::files::Join(dataDir.path, "H3.json"), text));
    EXPECT_FALSE(player.Load()) << text;
    EXPECT_TRUE(driver.log().Contains(reason)) << text;
    EXPECT_FLOAT_EQ(lock->transform().position().x, before.x) << text;
  }
  // With the file gone, Load must fail with a message of its own, distinct from those for
  // unreadable content.
  eng::files::Remove(eng::files::Join(dataDir.path, "H3.json"));
  EXPECT_FALSE(player.Load());
  EXPECT_TRUE(driver.log().Contains("Player.Load: no pose file"));
}

// The object's name becomes the file name, so a name with either kind of slash, the name ".." and
// an empty name make Save return false.
TEST_F(StoredLayout, PlayerSaveRefusesNamesThatWouldLeaveTheDataFolder) {
  auto& player = lock->gameObject().AddComponent<Player>();
  for (const char* name : {"../H3", "a/b", "..", "a\\b", ""}) {
    lock->gameObject().name = name;
    EXPECT_FALSE(player.Save()) << name;
  }
  // Joined to the data folder, "../H3.json" would lie one folder above it; the check confirms that
  // nothing was written there before the refusal.
  EXPECT_FALSE(eng::files::Exists(eng::files::Join(dataDir.path, "../H3.json")));
  EXPECT_TRUE(driver.log().Contains("cannot be a file name in the data folder"));
}

}  // namespace
