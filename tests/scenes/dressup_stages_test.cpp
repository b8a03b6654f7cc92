// The level's dress-up end as QA plays it, headless through the command-line path:
// stages 6 and 7 of the level file put every choice on the character where her art
// says, the table swipe steps as the arrows do, and the photo button runs the photo,
// the rating panel and the celebration to the final button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "../monetization/MonetizationFixture.h"
#include "app/LevelRun.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics2DSystem.h"
#include "salon/MainController.h"
#include "scenes/GameTypes.h"
#include "scenes/SalonScene.h"

namespace dressup_stages {

using nlohmann::json;

struct TempDir {
  std::string path = eng::files::MakeTempDir("dressup_stages_test");
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

json Load(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  return text ? json::parse(*text, nullptr, false) : json();
}

std::map<std::string, json> ByPath(const json& dump) {
  std::map<std::string, json> out;
  for (const auto& o : dump["objects"]) out[o["path"].get<std::string>()] = o;
  return out;
}

class DressUp : public ::testing::Test {
 protected:
  // Plays `script` on the level of `character`; standard error in err.
  int Run(const std::string& script, const std::string& character = "") {
    const std::string path = eng::files::Join(dir.path, "script.txt");
    eng::files::WriteAtomic(path, script);
    LevelRunOptions o;
    o.character = character;
    o.headless = true;
    o.script = path;
    o.outDir = eng::files::Join(dir.path, "out");
    o.width = width;  // positions are in reference pixels
    o.height = height;
    o.assetsPath = SALON_GAME_ASSETS;
    o.dataPath = eng::files::Join(dir.path, "data");
    MainController::LevelNo = 0;        // a fresh app run: its first photo asks for a rating
    eng::Debug::SetEchoToStderr(true);  // as the game logs (other tests here turn it off)
    testing::internal::CaptureStderr();
    const int code = RunLevel(o);
    err = testing::internal::GetCapturedStderr();
    return code;
  }
  std::map<std::string, json> Dump(const std::string& name) {
    return ByPath(Load(eng::files::Join(dir.path, "out/" + name)));
  }
  static int Stage(std::map<std::string, json>& objects) {
    return objects["MainController"]["components"]["MainController"]["cont"].get<int>();
  }
  TempDir dir;
  std::string err;
  int width = 480;
  int height = 270;
};

// A UI element's rectangle on the screen, in pixels with y up, from a dump: its pivot's
// place and the scales of it and every object above it (the canvas's is its scale
// factor); an element stretched between anchors takes its size from its parent.
struct ScreenRect {
  float x0, y0, x1, y1;
  [[nodiscard]] bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  [[nodiscard]] bool Inside(const ScreenRect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

std::string Parent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Canvas units of the element's own size (its scale aside).
std::pair<float, float> UnitSize(std::map<std::string, json>& objects, const std::string& path) {
  const json& rt = objects[path]["components"]["RectTransform"];
  float w = rt["sizeDelta"][0].get<float>(), h = rt["sizeDelta"][1].get<float>();
  const float spanX = rt["anchorMax"][0].get<float>() - rt["anchorMin"][0].get<float>();
  const float spanY = rt["anchorMax"][1].get<float>() - rt["anchorMin"][1].get<float>();
  if ((spanX != 0 || spanY != 0) && !Parent(path).empty()) {
    const auto [pw, ph] = UnitSize(objects, Parent(path));
    w += pw * spanX;
    h += ph * spanY;
  }
  return {w, h};
}

// `ownScale`, when given, stands for the element's own scale (an animation's peak).
ScreenRect OnScreen(std::map<std::string, json>& objects, const std::string& path, float ownScale = 0.0F) {
  float scale = ownScale > 0 ? ownScale : objects[path]["scale"][0].get<float>();
  for (std::string p = Parent(path); !p.empty(); p = Parent(p)) scale *= objects[p]["scale"][0].get<float>();
  const auto [w, h] = UnitSize(objects, path);
  const json& pivot = objects[path]["components"]["RectTransform"]["pivot"];
  const float x = objects[path]["position"][0].get<float>(), y = objects[path]["position"][1].get<float>();
  const float px = pivot[0].get<float>(), py = pivot[1].get<float>();
  return {x - px * w * scale, y - py * h * scale, x + (1 - px) * w * scale, y + (1 - py) * h * scale};
}

// The largest scale the Pulse animation gives an element.
float PulsePeak() {
  float peak = 1;
  const json clip = Load(std::string(SALON_GAME_ASSETS) + "/animations/Pulse.json");
  for (const auto& curve : clip["states"][0]["clip"]["curves"])
    for (const auto& key : curve["keys"]) peak = std::max(peak, key[1].get<float>());
  return peak;
}

// The screen shapes the game is laid out for: 4:3, 16:9, 16:10 and 20:9.
const std::pair<int, int> kScreenShapes[] = {{1440, 1080}, {1920, 1080}, {1920, 1200}, {2400, 1080}};

std::string ShapeName(const ::testing::TestParamInfo<std::pair<int, int>>& p) {
  return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
}

// The completion events the run sent ("Progression" with "Complete"), from the
// sandbox analytics records in the data folder.
int Completions(const std::string& dataDir, const std::string& character) {
  auto text = eng::files::ReadAll(eng::files::Join(dataDir, "sdk/second_analytics.jsonl"));
  if (!text) return 0;
  const std::string mark = "{\\\"Progression\\\":{\\\"" + character + "\\\":\\\"Complete\\\"}}";
  int n = 0;
  for (std::size_t at = text->find(mark); at != std::string::npos; at = text->find(mark, at + 1)) ++n;
  return n;
}

std::string Forward(int steps) {
  std::string s = "wait 0.3\n";
  for (int i = 0; i < steps; ++i) s += "click NextArrow\nwait 0.3\n";
  return s;
}

// Every choice of both dress-up stages; the closing selectors' panels open first.
const std::string kDressUp = Forward(6) + R"(
click Lipstick2
click LashesBtn
wait 0.4
click Lashes1
click ShadowBtn
wait 0.4
click Shadow3
click BlushBtn
wait 0.4
click Blush1
wait 0.3
dump stage6.json
click NextArrow
wait 0.5
click EarringsBtn
wait 0.4
click Earrings2
click NecklaceBtn
wait 0.4
click Necklace1
click HatBtn
wait 0.4
click Hat3
click GlassesBtn
wait 0.4
click Glasses2
click ThemeBtn
wait 0.4
click Theme1
wait 1.3
dump stage7.json
)";

class DressUpEveryCharacter : public DressUp, public ::testing::WithParamInterface<const char*> {};

// Her own make-up sprites and the shared accessories, each at its place on her head (the
// necklace on her body) as her art gives it, seen from her head's place in the dump.
TEST_P(DressUpEveryCharacter, EveryChoiceSitsOnHerWhereHerArtSays) {
  const std::string name = GetParam();
  ASSERT_EQ(Run(kDressUp, name), 0) << err;
  const json manifest = Load(std::string(SALON_GAME_ASSETS) + "/manifest.json");
  const json& places = manifest["characters"][name]["dressUp"];
  const json& shared = manifest["dressUp"];
  struct Piece {
    const char* object;  // under her head, or her body for the necklace
    const char* kind;    // her place
    json sprite;         // the sprite the choice shows
    const char* at;      // which of the place's points
  };
  const Piece pieces[] = {
      {"Tilt/Head/Lipstick", "lipstick", places["lipstick"]["sprites"][2], "at"},
      {"Tilt/Head/LashesR", "lashes", places["lashes"]["left"][1], "leftAt"},
      {"Tilt/Head/LashesL", "lashes", places["lashes"]["right"][1], "rightAt"},
      {"Tilt/Head/EyeShadowR", "eyeShadow", places["eyeShadow"]["left"][3], "leftAt"},
      {"Tilt/Head/EyeShadowL", "eyeShadow", places["eyeShadow"]["right"][3], "rightAt"},
      {"Tilt/Head/BlushR", "blush", places["blush"]["left"][1], "leftAt"},
      {"Tilt/Head/BlushL", "blush", places["blush"]["right"][1], "rightAt"},
      {"Tilt/Head/EarringR", "earrings", shared["earrings"]["left"][2], "leftAt"},
      {"Tilt/Head/EarringL", "earrings", shared["earrings"]["right"][2], "rightAt"},
      {"Tilt/Head/Hat", "hat", shared["hats"]["sprites"][3], "at"},
      {"Tilt/Head/Glasses", "glasses", shared["glasses"]["sprites"][2], "at"},
      {"Body/Necklace", "necklace", shared["necklaces"]["sprites"][1], "at"},
  };
  auto stage7 = Dump("stage7.json");
  const json& head = stage7[name + "/Tilt/Head"]["position"];
  const json& rig = stage7[name]["position"];
  for (const Piece& p : pieces) {
    const json& o = stage7[name + "/" + p.object];
    ASSERT_TRUE(o.is_object()) << p.object;
    EXPECT_TRUE(o["active"].get<bool>()) << p.object;
    EXPECT_EQ(o["sprite"], p.sprite) << p.object;
    const json& from = std::string(p.kind) == "necklace" ? rig : head;
    const json& at = places[p.kind][p.at];
    // The head leans by at most 1.5 degrees and nods a little.
    EXPECT_NEAR(o["position"][0].get<float>() - from[0].get<float>(), at[0].get<float>(), 0.06F) << p.object;
    EXPECT_NEAR(o["position"][1].get<float>() - from[1].get<float>(), at[1].get<float>(), 0.06F) << p.object;
    const float scale = places[p.kind].value("scale", 1.0F);
    EXPECT_NEAR(o["scale"][0].get<float>(), scale, 1e-3) << p.object;
  }
  // Her own lashes gave way to the chosen ones.
  EXPECT_NEAR(stage7[name + "/Tilt/Head/LeftEyeLash"]["scale"][0].get<float>(), 0.0F, 1e-3);
  // The theme behind her, in place.
  EXPECT_TRUE(stage7["ThemeWall"]["active"].get<bool>());
  EXPECT_EQ(stage7["ThemeWall"]["sprite"], shared["themes"]["sprites"][1]);
  EXPECT_NEAR(stage7["ThemeWall"]["position"][1].get<float>(), 0.0F, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Clients, DressUpEveryCharacter, ::testing::Values("Emma", "Zara", "Aiko"));

// The make-up panels stay open for more tries; the accessory and theme panels close
// with their backdrops.
TEST_F(DressUp, OpenSelectorsStayOpenAndClosingOnesClose) {
  ASSERT_EQ(Run(kDressUp), 0) << err;
  auto stage6 = Dump("stage6.json");
  EXPECT_EQ(Stage(stage6), 6);
  EXPECT_TRUE(stage6["Canvas/Stage6/BlushPanel"]["active"].get<bool>());
  EXPECT_FALSE(stage6["Canvas/Stage6/LipstickPanel"]["active"].get<bool>()) << "another category replaced it";
  auto stage7 = Dump("stage7.json");
  EXPECT_EQ(Stage(stage7), 7);
  for (const char* popup : {"Earrings", "Necklace", "Hat", "Glasses", "Theme"}) {
    EXPECT_FALSE(stage7[std::string("Canvas/Stage7/") + popup + "Popup"]["active"].get<bool>()) << popup;
  }
  EXPECT_TRUE(stage7["Canvas/Stage7/PhotoBtn"]["active"].get<bool>());
}

// A swipe over the table steps one stage each way, and only where an arrow would: from
// stage 4 on there is no way back.
TEST_F(DressUp, TheTableSwipeStepsAsTheArrowsDo) {
  const std::string left = "press 650 1000\nmove 350 1000 0.3\nrelease\nwait 0.5\n";
  const std::string right = "press 350 1000\nmove 650 1000 0.3\nrelease\nwait 0.5\n";
  const std::string script = "wait 0.3\n" + left + "dump forward.json\n" + right + "dump back.json\n" + right +
                             "dump before_first.json\n" + left + left + left + left + "dump fourth.json\n" + right +
                             "dump back_from_fourth.json\n";
  ASSERT_EQ(Run(script), 0) << err;
  const std::pair<const char*, int> marks[] = {{"forward.json", 1},
                                               {"back.json", 0},
                                               {"before_first.json", 0},
                                               {"fourth.json", 4},
                                               {"back_from_fourth.json", 4}};
  for (const auto& [dump, stage] : marks) {
    auto objects = Dump(dump);
    EXPECT_EQ(Stage(objects), stage) << dump;
  }
}

// Size and colour type from a PNG's header: RGB (2) for the photo.
struct PngHeader {
  unsigned width = 0;
  unsigned height = 0;
  int colourType = -1;
};
PngHeader ReadHeader(const std::string& path) {
  PngHeader h;
  auto bytes = eng::files::ReadAll(path);
  if (!bytes || bytes->size() < 26 || bytes->compare(1, 3, "PNG") != 0) return h;
  auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8U) | static_cast<unsigned char>((*bytes)[at + i]);
    return v;
  };
  h.width = be32(16);
  h.height = be32(20);
  h.colourType = static_cast<unsigned char>((*bytes)[25]);
  return h;
}

// The first photo of a run: zoom, flash, the photo saved and the rating panel; five
// stars rate (the store page opens) and the celebration shows the saved photo, the
// emojis and the final button, which asks for the selection.
TEST_F(DressUp, ThePhotoIsSavedRatedCelebratedAndLeadsToTheSelection) {
  const std::string script = Forward(7) + R"(
click PhotoBtn
wait 0.4
dump zoom.json
wait 0.5
dump flash.json
wait 0.7
dump rating.json
click Star5
wait 0.3
dump stars.json
wait 2.3
dump celebration.json
click FinalBtn
wait 0.5
dump final.json
)";
  ASSERT_EQ(Run(script), 0) << err;
  auto zoom = Dump("zoom.json");
  EXPECT_TRUE(zoom["Canvas/Viewfinder"]["active"].get<bool>());
  EXPECT_FALSE(zoom["Canvas/Stage7/PhotoBtn"]["active"].get<bool>()) << "one photo per press";
  auto flash = Dump("flash.json");
  EXPECT_TRUE(flash["Canvas/Flash"]["active"].get<bool>());

  auto rating = Dump("rating.json");
  EXPECT_TRUE(rating["Canvas/RatingPanel"]["active"].get<bool>());
  EXPECT_FALSE(rating["Canvas/PhotoPanel"]["active"].get<bool>()) << "the celebration waits for the panel";
  EXPECT_TRUE(rating["Canvas/Stage7"]["active"].get<bool>()) << "shown again after the capture";

  const std::string photo = eng::files::Join(dir.path, "data/Orvanta/TempImages_pic.png");
  const PngHeader png = ReadHeader(photo);
  EXPECT_EQ(png.width, 480U);
  EXPECT_EQ(png.height, 270U);
  EXPECT_EQ(png.colourType, 2) << "RGB without alpha";

  auto stars = Dump("stars.json");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(stars["Canvas/RatingPanel/Panel/Star" + std::to_string(i) + "/Full"]["active"].get<bool>()) << i;
  }
  EXPECT_TRUE(stars["Canvas/RatingPanel"]["active"].get<bool>()) << "the rating comes 1.1 s after the press";
  auto done = Dump("celebration.json");
  EXPECT_FALSE(done["Canvas/RatingPanel"]["active"].get<bool>());
  EXPECT_TRUE(done["Canvas/PhotoPanel"]["active"].get<bool>());
  EXPECT_TRUE(done["Canvas/PhotoPanel/Emojis"]["active"].get<bool>());
  // The emojis came with the celebration's sound and confetti.
  EXPECT_EQ(done["SoundManager"]["components"]["AudioSource"]["clip"], "celebration");
  EXPECT_TRUE(done["PhotoConfettiL"]["components"]["ParticleSystem"]["isPlaying"].get<bool>());
  const json& shown = done["Canvas/PhotoPanel/Frame/FinalImg"];
  EXPECT_TRUE(shown["active"].get<bool>());
  EXPECT_EQ(shown["components"]["Image"]["sprite"], "TempImages_pic");
  EXPECT_EQ(shown["components"]["RectTransform"]["sizeDelta"], json::array({480.0, 270.0})) << "its native size";
  EXPECT_LE(shown["scale"][0].get<float>() * 480.0F, 920.0F + 0.5F) << "inside the frame's window";
  EXPECT_FALSE(done["Canvas/RestartBtn"]["active"].get<bool>()) << "the level is over";
  EXPECT_FALSE(done["Canvas/HomeBtn"]["active"].get<bool>()) << "put away before the capture, so not in the photo";
  EXPECT_FALSE(done["Canvas/Stage7/Row"]["active"].get<bool>()) << "nothing under the final button";
  EXPECT_TRUE(done["Canvas/FinalBtn"]["active"].get<bool>());
  EXPECT_NEAR(done["Canvas/FinalBtn"]["scale"][0].get<float>(), 0.6F, 1e-3);

  const json prefs = Load(eng::files::Join(dir.path, "data/prefs.json"));
  EXPECT_NE(prefs.dump().find("\"IsRated\""), std::string::npos) << prefs.dump();
  EXPECT_NE(prefs.dump().find("\"IsRated\":1"), std::string::npos) << prefs.dump();

  EXPECT_EQ(Completions(eng::files::Join(dir.path, "data"), "Emma"), 1);

  // The final button asks for "Selection": loaded where it exists, named where not.
  auto final = Dump("final.json");
  const bool left = final.count("MainController") == 0;
  EXPECT_TRUE(left || err.find("Scene 'Selection' couldn't be loaded") != std::string::npos) << err;
}

// Quick taps on the rating panel: the first answer counts (five stars rate), the rest
// do nothing, and the celebration comes once.
TEST_F(DressUp, TheRatingPanelTakesOneAnswer) {
  const std::string script = Forward(7) + R"(
click PhotoBtn
wait 1.6
click Star5
tap 1420 230   # the close button, no longer taking taps
tap 660 560    # the first star
wait 3
dump after.json
)";
  ASSERT_EQ(Run(script), 0) << err;
  auto after = Dump("after.json");
  EXPECT_TRUE(after["Canvas/PhotoPanel"]["active"].get<bool>());
  const json prefs = Load(eng::files::Join(dir.path, "data/prefs.json"));
  EXPECT_NE(prefs.dump().find("\"IsRated\":1"), std::string::npos) << prefs.dump();
  EXPECT_EQ(Completions(eng::files::Join(dir.path, "data"), "Emma"), 1);
}

// The level's two ways back to the selection with an interstitial ready: the home
// button takes the "LevelComplete" one on its way, the photo panel's final button
// goes back plainly.
struct LevelExitCase {
  const char* name;
  const char* button;
  bool interstitial;
};
void PrintTo(const LevelExitCase& c, std::ostream* os) { *os << c.name; }

class LevelExit : public MonetizationTest, public ::testing::WithParamInterface<LevelExitCase> {
 protected:
  LevelExit() {
    eng::Debug::SetEchoToStderr(false);
    RegisterGameTypes();
    engine.resources().SetAssetsRoot(SALON_GAME_ASSETS);
    engine.RegisterScene("Selection", [](eng::Engine& e) { e.CreateObject("SelectionRoot"); });
  }
  eng::Physics2DSystem physics{engine};
};

TEST_P(LevelExit, OnlyTheHomeButtonShowsTheLevelCompleteAd) {
  const LevelExitCase& c = GetParam();
  Build();
  StartNetworks();
  ASSERT_TRUE(max().FillLoad("Interstitial"));
  Settle();
  ASSERT_TRUE(manager().HasInterstitial());
  {
    eng::Engine::Batch batch(engine);
    salon_scene::Build(engine, "Emma");
  }
  driver.Step();
  eng::GameObject* go = engine.FindIncludingInactive(c.button);
  ASSERT_NE(go, nullptr) << c.button;
  go->SetActive(true);  // the final button shows with the celebration
  driver.Step();
  go->GetComponent<eng::ui::Button>()->onClick.Emit();
  driver.Step(2);
  EXPECT_EQ(engine.activeScene().name, "Selection");
  Settle(10);  // the ping check before a show
  EXPECT_EQ(max().OnScreen().has_value(), c.interstitial);
  EXPECT_EQ(AnalyticsManager::PlacementName == "LevelComplete", c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelExit,
                         ::testing::Values(LevelExitCase{"Home", "Canvas/HomeBtn", true},
                                           LevelExitCase{"Final", "Canvas/FinalBtn", false}),
                         [](const auto& p) { return std::string(p.param.name); });

class DressUpOnEveryScreen : public DressUp, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The celebration's emojis, at the top of their pulse, stay on the screen and off the
// photo frame at every screen shape.
TEST_P(DressUpOnEveryScreen, TheCelebrationsEmojisStayOnTheScreenBesideThePhoto) {
  std::tie(width, height) = GetParam();
  ASSERT_EQ(Run(Forward(7) + "click PhotoBtn\nwait 1.6\nclick RatingClose\nwait 1.5\ndump celebration.json\n"), 0)
      << err;
  auto objects = Dump("celebration.json");
  ASSERT_TRUE(objects["Canvas/PhotoPanel/Emojis"]["active"].get<bool>());
  const ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const ScreenRect frame = OnScreen(objects, "Canvas/PhotoPanel/Frame");
  const float peak = PulsePeak();
  int emojis = 0;
  for (auto& [path, o] : objects) {
    if (path.rfind("Canvas/PhotoPanel/Emojis/", 0) != 0) continue;
    const ScreenRect r = OnScreen(objects, path, peak);
    EXPECT_TRUE(r.Inside(screen)) << path << " runs off the screen: x " << r.x0 << ".." << r.x1 << " of " << width;
    EXPECT_FALSE(r.Overlaps(frame)) << path << " covers the photo frame: x " << r.x0 << ".." << r.x1 << ", the frame "
                                    << frame.x0 << ".." << frame.x1;
    ++emojis;
  }
  EXPECT_EQ(emojis, 8);
}

// The make-up panels, each at its full size, leave the table's swipe strip free at every
// screen shape.
TEST_P(DressUpOnEveryScreen, TheMakeUpPanelsLeaveTheTableFree) {
  std::tie(width, height) = GetParam();
  const char* panels[] = {"Lipstick", "Lashes", "Shadow", "Blush"};
  std::string script = Forward(6);
  for (const char* p : panels) script += std::string("click ") + p + "Btn\nwait 0.5\ndump " + p + ".json\n";
  ASSERT_EQ(Run(script), 0) << err;
  for (const char* p : panels) {
    auto objects = Dump(std::string(p) + ".json");
    const std::string path = std::string("Canvas/Stage6/") + p + "Panel";
    ASSERT_TRUE(objects[path]["active"].get<bool>()) << path;
    EXPECT_NEAR(objects[path]["scale"][0].get<float>(), 1.0F, 1e-3) << path << " has grown to its size";
    const ScreenRect panel = OnScreen(objects, path);
    const ScreenRect table = OnScreen(objects, "Canvas/TableSwipe");
    EXPECT_FALSE(panel.Overlaps(table)) << path << " lies over the table's swipe strip: its bottom at " << panel.y0
                                        << " px, the strip's top at " << table.y1;
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, DressUpOnEveryScreen, ::testing::ValuesIn(kScreenShapes), ShapeName);

// A swipe that starts in the middle of the table (where the make-up panels hang above
// it on stage 6) steps on, as it does on the stage before, whichever panel is open.
TEST_F(DressUp, ASwipeFromTheMiddleOfTheTableStepsOnUnderEveryMakeUpPanel) {
  const struct {
    const char* name;
    int from;
    const char* open;  // the panel's button: none leaves the stage's first panel open
  } cases[] = {{"stage5", 5, nullptr},
               {"lipstick", 6, nullptr},
               {"lashes", 6, "LashesBtn"},
               {"shadow", 6, "ShadowBtn"},
               {"blush", 6, "BlushBtn"}};
  for (const auto& c : cases) {
    std::string script = Forward(c.from);
    if (c.open != nullptr) script += std::string("click ") + c.open + "\nwait 0.5\n";
    script += "dump before.json\npress 560 862\nmove 260 862 0.3\nrelease\nwait 0.5\ndump after.json\n";
    ASSERT_EQ(Run(script), 0) << c.name << ": " << err;
    auto before = Dump("before.json");
    ASSERT_EQ(Stage(before), c.from) << c.name;
    auto after = Dump("after.json");
    EXPECT_EQ(Stage(after), c.from + 1) << c.name << ": the swipe did nothing";
  }
}

}  // namespace dressup_stages
