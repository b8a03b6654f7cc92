// The salon level as QA plays it: a short script run headless through the same path as
// `salon --headless --script`, checked on its inspector dumps (the layout's layers, the
// towel on the hair, a cut lock shorter, a sprayed lock in the chosen colour, restart),
// the command line's refusal of bad scripts, the character data's errors, and every
// client's own level opened with the development option --character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/LevelRun.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "salon/hair/BackHairCut.h"
#include "scenes/CharacterData.h"
#include "tests/FuzzInput.h"

namespace {

struct TempDir {
  std::string path = eng::files::MakeTempDir("level_test");
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

nlohmann::json Load(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// The dump's objects by path.
std::map<std::string, nlohmann::json> ByPath(const nlohmann::json& dump) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& o : dump["objects"]) out[o["path"].get<std::string>()] = o;
  return out;
}

std::map<std::string, nlohmann::json> Locks(const nlohmann::json& dump) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& o : dump["objects"])
    if (o["tag"] == "Hair") out[o["path"].get<std::string>()] = o;
  return out;
}

// Emma's start lengths and layout layers, from the data files the level reads.
std::map<std::string, float> StartLengths() {
  auto data = Load(std::string(SALON_GAME_ASSETS) + "/characters/Emma.json");
  std::map<std::string, float> out;
  for (const auto& l : data["locks"]) out[l["name"].get<std::string>()] = l["length"].get<float>();
  return out;
}

// A lock's name from its path ("Emma/Tilt/Head/Hair/H03" -> "H03").
std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::vector<int> LayoutLayers(const std::string& character = "Emma") {
  std::istringstream in(
      *eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/characters/" + character + "_layout.txt"));
  std::vector<int> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string f;
    for (int i = 0; i < 3; ++i) std::getline(fields, f, ';');
    out.push_back(std::stoi(f));
  }
  return out;
}

class LevelScript : public ::testing::Test {
 protected:
  int Run(const std::string& script, const std::string& character = "") {
    const std::string path = eng::files::Join(dir.path, "script.txt");
    eng::files::WriteAtomic(path, script);
    LevelRunOptions o;
    o.character = character;
    o.headless = true;
    o.script = path;
    o.outDir = eng::files::Join(dir.path, "out");
    o.width = width;  // small and quick; positions are in reference pixels
    o.height = height;
    o.assetsPath = SALON_GAME_ASSETS;
    o.dataPath = eng::files::Join(dir.path, "data");
    o.offline = offline;
    return RunLevel(o);
  }
  // One of the QA scripts the game ships (assets/scripts/).
  int RunShipped(const std::string& name) {
    auto text = eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/scripts/" + name);
    return text ? Run(*text) : -1;
  }
  nlohmann::json Dump(const std::string& name) { return Load(eng::files::Join(dir.path, "out/" + name)); }
  TempDir dir;
  bool offline = false;  // the sandbox device starts with no network
  int width = 480;
  int height = 270;
};

// Under 20 s of game time, before the first paced ad may take its turn.
constexpr const char* kTools = R"(
wait 0.5
dump start.json
click NextArrow
wait 0.5
press 1380 825   # the towel on the counter, pulled under the chin: the hair hangs to it
move 960 650 0.4
dump towel.json
release
wait 0.3
click NextArrow
wait 0.5
click ScissorBtn
wait 0.2
press 780 480
move 1140 480 0.9
move 780 480 0.9
release
wait 0.2
dump cut.json
click NextArrow
wait 0.5
click NextArrow
wait 0.5
click NextArrow
wait 0.5
click ColorBtn6
wait 0.2
press 1040 330   # a lock right of the face
move 1040 420 0.3
release
wait 0.2
dump colour.json
click RestartBtn
wait 0.2
dump restart.json
)";

TEST_F(LevelScript, ToolsActOnTheHairAndRestartPutsItBack) {
  ASSERT_EQ(Run(kTools), 0);
  const auto lengths = StartLengths();
  ASSERT_EQ(lengths.size(), 20U);

  // Begun: the layout text gave every lock its layer; all sit on colour layer 11.
  auto start = Locks(Dump("start.json"));
  ASSERT_EQ(start.size(), 20U);
  const std::vector<int> layers = LayoutLayers();
  int k = 0;
  for (const auto& [path, lock] : start) {
    EXPECT_EQ(lock["components"]["Hair"]["layer"], layers.at(static_cast<std::size_t>(k++))) << path;
    EXPECT_EQ(lock["layer"], 11) << path;
    EXPECT_NEAR(lock["scale"][1].get<float>(), lengths.at(Name(path)), 1e-4) << path;
  }

  // The towel picked up: every lock is held by it.
  for (const auto& [path, lock] : Locks(Dump("towel.json")))
    EXPECT_EQ(lock["components"]["Hair"]["_towel"], true) << path;

  // The scissors across the chin: the locks they crossed are shorter, none below the floor.
  int cut = 0;
  for (const auto& [path, lock] : Locks(Dump("cut.json"))) {
    const float y = lock["scale"][1].get<float>();
    EXPECT_GT(y, 0.1F) << path;
    if (y < lengths.at(Name(path)) - 0.2F) ++cut;
  }
  EXPECT_GE(cut, 6);

  // The blue spray on one lock: its colour layer 16 and the blue straight style; the
  // wall has slid five stages.
  auto colour = Dump("colour.json");
  int blue = 0;
  for (const auto& [path, lock] : Locks(colour)) {
    if (lock["layer"] != 16) continue;
    ++blue;
    EXPECT_EQ(ByPath(colour)[path + "/Strand"]["sprite"], "style_straight_k6") << path;
  }
  EXPECT_GE(blue, 1);
  EXPECT_LT(blue, 20);
  auto objects = ByPath(colour);
  EXPECT_EQ(objects["MainController"]["components"]["MainController"]["cont"], 5);
  EXPECT_NEAR(objects["SalonWall"]["position"][0].get<float>(), 0.7F - 5 * 0.2F, 1e-3);
  EXPECT_EQ(objects["Canvas/RestartBtn"]["active"], true);

  // Restart: lengths, colour layers and sprites as they began; the button hides again.
  auto restart = Dump("restart.json");
  auto startObjects = ByPath(Dump("start.json"));
  for (const auto& [path, lock] : Locks(restart)) {
    EXPECT_NEAR(lock["scale"][1].get<float>(), lengths.at(Name(path)), 1e-4) << path;
    EXPECT_EQ(lock["layer"], 11) << path;
    EXPECT_EQ(ByPath(restart)[path + "/Strand"]["sprite"], startObjects[path + "/Strand"]["sprite"]) << path;
  }
  EXPECT_EQ(ByPath(restart)["Canvas/RestartBtn"]["active"], false);
}

// stage_slide.txt: rounds of quick forward and slow back arrow taps. Whatever the pace,
// the wall ends at its stage's place (0.2 world units, 20 canvas units, per stage).
TEST_F(LevelScript, QuickAndSlowArrowTapsLeaveTheWallAtItsStagesPlace) {
  ASSERT_EQ(RunShipped("stage_slide.txt"), 0);
  const struct {
    const char* dump;
    int stage;
  } marks[] = {{"slide_start.json", 0},
               {"slide_fast3.json", 3},
               {"slide_back0.json", 0},
               {"slide_slow3.json", 3},
               {"slide_turn.json", 3}};
  for (const auto& m : marks) {
    auto objects = ByPath(Dump(m.dump));
    EXPECT_EQ(objects["MainController"]["components"]["MainController"]["cont"], m.stage) << m.dump;
    EXPECT_NEAR(objects["SalonWall"]["position"][0].get<float>(), 0.7F - 0.2F * static_cast<float>(m.stage), 1e-3)
        << m.dump;
  }
}

// loading_panel.txt: the scissors picked once the tool ad is due bring the loading
// panel up; the scissors then drawn across the hair under it cut nothing.
TEST_F(LevelScript, TheLoadingPanelFadesAsOneMovesItsBarAndKeepsTheLevelUntouched) {
  ASSERT_EQ(RunShipped("loading_panel.txt"), 0);
  const std::string panel = "LoadingAd/LoadingCanvas/BgPanel";
  auto look = [&](const std::string& dump) {
    auto objects = ByPath(Dump(dump));
    return std::tuple(objects[panel]["active"].get<bool>(),
                      objects[panel]["components"]["Image"]["color"][3].get<float>(),
                      objects[panel + "/Text"]["components"]["Text"]["color"][3].get<float>(),
                      objects[panel + "/Bar/Fill"]["components"]["Image"]["fillAmount"].get<float>());
  };
  for (const char* fading : {"panel_fade_in.json", "panel_fade_out.json"}) {
    const auto [shown, image, text, fill] = look(fading);
    EXPECT_TRUE(shown) << fading;
    EXPECT_GT(image, 0.05F) << fading;
    EXPECT_LT(image, 0.95F) << fading;
    EXPECT_NEAR(text, image, 0.02F) << fading << ": the text fades with the panel";
  }
  const auto [shown, image, text, fill] = look("panel_cut_under.json");
  EXPECT_TRUE(shown);
  EXPECT_GT(fill, 0.5F) << "the bar has moved on";
  EXPECT_LT(fill, 0.9F);
  EXPECT_FALSE(std::get<0>(look("panel_after.json")));

  const auto before = Locks(Dump("panel_before.json"));
  const auto under = Locks(Dump("panel_cut_under.json"));
  ASSERT_EQ(under.size(), before.size());
  for (const auto& [path, lock] : under)
    EXPECT_FLOAT_EQ(lock["scale"][1].get<float>(), before.at(path)["scale"][1].get<float>()) << path;
  EXPECT_EQ(ByPath(Dump("panel_cut_under.json"))["Canvas/RestartBtn"]["active"], false) << "no tool touched the hair";
}

// no_internet.txt, played offline: the level opens under the no-internet panel, drawn in
// the game's art; the shower head dragged under it over the hair reaches nothing, and
// Retry while still offline leaves the panel up.
TEST_F(LevelScript, TheNoInternetPanelWearsTheGamesArtAndKeepsTouchesFromTheLevel) {
  offline = true;
  ASSERT_EQ(RunShipped("no_internet.txt"), 0);
  const std::string panel = "InternetPanel(Clone)";
  auto start = ByPath(Dump("offline_start.json"));
  ASSERT_TRUE(start.count(panel));
  EXPECT_TRUE(start[panel]["components"].contains("TouchBlocker"));
  const std::pair<const char*, const char*> art[] = {
      {"/Box", "ui_settings_panel"}, {"/Box/Icon", "ui_no_internet"}, {"/Box/RetryBtn", "ui_wide_button"}};
  for (const auto& [part, sprite] : art)
    EXPECT_EQ(start[panel + part]["components"]["Image"]["sprite"], sprite) << part;

  auto drag = ByPath(Dump("offline_drag.json"));
  const std::string pointer = "Emma/Tilt";
  EXPECT_EQ(drag[pointer]["components"]["CharacterAnimation"]["mouseWorldPos"],
            start[pointer]["components"]["CharacterAnimation"]["mouseWorldPos"]);
  EXPECT_EQ(drag["Canvas/RestartBtn"]["active"], false) << "no tool touched the hair";
  EXPECT_TRUE(ByPath(Dump("offline_retry.json")).count(panel)) << "still offline";
}

// A button under the loading panel is not there to click: `click?` passes it by, `click`
// stops, and `waitfor` waits until the panel has gone.
TEST_F(LevelScript, AButtonUnderTheLoadingPanelIsNotThereUntilThePanelGoes) {
  const std::string common = R"(wait 0.5
click NextArrow
wait 0.6
click NextArrow
wait 19.6
click ScissorBtn
wait 0.5
click? NextArrow
wait 0.2
dump under.json
)";
  ASSERT_EQ(Run(common + "waitfor 10 NextArrow\ndump free.json\nclick NextArrow\nwait 0.5\ndump after.json\n"), 0);
  auto stage = [&](const char* dump) {
    return ByPath(Dump(dump))["MainController"]["components"]["MainController"]["cont"].get<int>();
  };
  EXPECT_EQ(stage("under.json"), 2) << "the covered arrow took no tap";
  EXPECT_FALSE(ByPath(Dump("free.json"))["LoadingAd/LoadingCanvas/BgPanel"]["active"].get<bool>())
      << "waitfor waited for the panel to go";
  EXPECT_EQ(stage("after.json"), 3);

  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(common + "click NextArrow\n"), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 11: no active button named \"NextArrow\""), std::string::npos) << err;
}

TEST_F(LevelScript, ABadLineStopsTheRunWithItsNumber) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("wait 0.1\nclick NoSuchButton\nshot never.png\n"), 1);
  EXPECT_EQ(Run("wait 0.1\npress 10\n"), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 2: no active button named \"NoSuchButton\""), std::string::npos) << err;
  EXPECT_NE(err.find("line 2: usage: press X Y"), std::string::npos) << err;
  EXPECT_FALSE(eng::files::Exists(eng::files::Join(dir.path, "out/never.png")));
}

// The sandbox debug buttons come only with --debug; an ordinary window shows none.
TEST(LevelRunFlags, DebugButtonsOnlyWithTheDebugFlag) {
  const struct {
    std::vector<std::string> args;
    bool debug;
  } cases[] = {{{"salon"}, false}, {{"salon", "--data", "/tmp/x"}, false}, {{"salon", "--debug"}, true}};
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    LevelRunOptions o;
    std::string error;
    ASSERT_TRUE(ParseLevelRunFlags(static_cast<int>(argv.size()), argv.data(), 1, o, &error)) << error;
    EXPECT_EQ(o.debug, c.debug) << c.args.size();
  }
}

// A short headless script on a copy of the game's data with one file replaced.
struct AlteredAssets {
  // With `patch`, content is a JSON merge patch on the file (null removes a key).
  AlteredAssets(const std::string& file, const std::string& content, bool patch = false) {
    std::filesystem::copy(SALON_GAME_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::string path = eng::files::Join(assets, file);
    if (!patch) {
      eng::files::WriteAtomic(path, content);
      return;
    }
    nlohmann::json j = Load(path);
    j.merge_patch(nlohmann::json::parse(content));
    eng::files::WriteAtomic(path, j.dump());
  }
  // The exit code; standard error in *err.
  int Run(const std::string& script, std::string* err) {
    const std::string path = eng::files::Join(dir.path, "script.txt");
    eng::files::WriteAtomic(path, script);
    LevelRunOptions o;
    o.headless = true;
    o.script = path;
    o.outDir = eng::files::Join(dir.path, "out");
    o.width = 480;
    o.height = 270;
    o.assetsPath = assets;
    o.dataPath = eng::files::Join(dir.path, "data");
    testing::internal::CaptureStderr();
    const int code = RunLevel(o);
    *err = testing::internal::GetCapturedStderr();
    return code;
  }
  nlohmann::json Dump(const std::string& name) { return Load(eng::files::Join(dir.path, "out/" + name)); }
  TempDir dir;
  std::string assets = eng::files::Join(dir.path, "assets");
};

// Broken level data, as a player's damaged install or an author's typo would leave it:
// the run shows the error scene with the reason (on screen and on standard error) and
// goes on, in the window and under a script alike.
struct BrokenData {
  const char* name;
  const char* file;     // under the assets folder
  std::string content;  // the file's new contents
  const char* reason;   // part of the message
  bool patch = false;   // content is a merge patch on the file
};

void PrintTo(const BrokenData& b, std::ostream* os) { *os << b.name; }

class BrokenLevel : public ::testing::TestWithParam<BrokenData> {};

TEST_P(BrokenLevel, ShowsTheErrorSceneWithTheReason) {
  AlteredAssets data(GetParam().file, GetParam().content, GetParam().patch);
  std::string err;
  EXPECT_EQ(data.Run("wait 0.2\nshot error.png\ndump error.json\n", &err), 0) << err;
  EXPECT_NE(err.find("cannot build the level"), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
  auto objects = ByPath(data.Dump("error.json"));
  ASSERT_TRUE(objects.count("Canvas/Error")) << err;
  const std::string shown = objects["Canvas/Error"]["components"]["Text"]["text"].get<std::string>();
  EXPECT_NE(shown.find(GetParam().reason), std::string::npos) << shown;
  EXPECT_TRUE(eng::files::Exists(eng::files::Join(data.dir.path, "out/error.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevel,
    ::testing::Values(BrokenData{"EmptyCharacter", "characters/Emma.json", "", "not a JSON object"},
                      BrokenData{"TruncatedCharacter", "characters/Emma.json", R"({"name": "Emma", "locks": [{"na)",
                                 "not a JSON object"},
                      BrokenData{"BinaryCharacter", "characters/Emma.json", std::string("\x89PNG\0\xff\xfe\0", 8),
                                 "not a JSON object"},
                      BrokenData{"NoLocks", "characters/Emma.json",
                                 R"({"name": "Emma", "hairLayout": "characters/Emma_layout.txt", "locks": []})",
                                 "no locks"},
                      BrokenData{"UnknownArt", "characters/Emma.json",
                                 R"({"name": "Emma", "art": "Nobody", "hairLayout": "characters/Emma_layout.txt",
                                     "locks": [{"name": "H0", "x": 0, "y": 0}]})",
                                 "no character \"Nobody\""},
                      BrokenData{"ColourOutsideThePalette", "characters/Emma.json",
                                 R"({"name": "Emma", "hairLayout": "characters/Emma_layout.txt",
                                     "locks": [{"name": "H0", "x": 0, "y": 0, "colour": 12}]})",
                                 "colour 12"},
                      BrokenData{"WrongTypedField", "characters/Emma.json",
                                 R"({"name": "Emma", "hairLayout": "characters/Emma_layout.txt",
                                     "locks": [{"name": "H0", "x": "left", "y": 0}]})",
                                 "\"x\" is not a finite number"},
                      BrokenData{"CorruptManifest", "manifest.json", "{\"sprites\": [1, 2", "not a sprite manifest"},
                      BrokenData{"HairLocksNotAnObject", "manifest.json", R"({"hairLocks": [1, 2]})",
                                 "\"hairLocks\" is not an object", true},
                      BrokenData{"NoColourRows", "manifest.json", R"({"hairLocks": {"colourRows": null}})",
                                 "\"hairLocks.colourRows\" is missing", true},
                      BrokenData{"LockTablesNotAList", "manifest.json", R"({"hairLocks": {"tables": {"a": ["x"]}}})",
                                 "\"hairLocks.tables\" is not an array", true},
                      BrokenData{"NoFace", "manifest.json", R"({"characters": {"Emma": {"face": null}}})",
                                 "\"characters.Emma.face\" is missing", true},
                      BrokenData{"PivotOfOneNumber", "manifest.json", R"({"sprites": {"chair": {"pivot": [0.5]}}})",
                                 "\"sprites.chair.pivot\" does not hold 2 numbers", true}),
    [](const ::testing::TestParamInfo<BrokenData>& p) { return std::string(p.param.name); });

// Art without a place for one accessory: the error names the character and the piece,
// and the level is built and plays on without it placed.
TEST(LevelArt, AMissingDressUpPlaceIsNamedAndTheLevelPlaysOn) {
  AlteredAssets data("manifest.json", R"({"characters": {"Emma": {"dressUp": {"hat": null}}}})", true);
  eng::Debug::SetEchoToStderr(true);  // as the game logs (other tests here turn it off)
  std::string err;
  ASSERT_EQ(data.Run("wait 0.2\nclick NextArrow\nwait 0.2\ndump start.json\n", &err), 0) << err;
  EXPECT_NE(err.find("Emma's art has no dressUp hat with \"at\""), std::string::npos) << err;
  auto objects = ByPath(data.Dump("start.json"));
  EXPECT_EQ(objects["MainController"]["components"]["MainController"]["cont"], 1);
  EXPECT_NEAR(objects["Emma/Tilt/Head/Glasses"]["scale"][0].get<float>(), 1.0F, 1e-3) << "the others are placed";
}

// Bytes that are not UTF-8 in the layout text (a lock name, a comment) reach the dump
// as replacement characters; the dump is valid JSON and the run goes on.
TEST(LevelDump, WritesTextThatIsNotUtf8AsReplacementCharacters) {
  std::string layout = *eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/characters/Emma_layout.txt");
  layout.insert(layout.find(';'), "\xff\xc3");
  AlteredAssets data("characters/Emma_layout.txt", layout);
  std::string err;
  ASSERT_EQ(data.Run("wait 0.1\ndump layout.json\n", &err), 0) << err;
  auto objects = ByPath(data.Dump("layout.json"));
  ASSERT_TRUE(objects.count("HairLayout")) << err;
  const auto& lines = objects["HairLayout"]["components"]["HairTest"]["_lines"];
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].get<std::string>().rfind("H00\uFFFD\uFFFD;", 0), 0U) << lines[0];
}

// A data folder that cannot be written is said at the start; the level plays on with
// its preferences in memory.
TEST_F(LevelScript, AnUnusableDataFolderIsSaidAndTheRunGoesOnInMemory) {
  const std::string file = eng::files::Join(dir.path, "data");
  ASSERT_TRUE(eng::files::WriteAtomic(file, "not a folder"));
  testing::internal::CaptureStderr();
  const int code = Run("wait 0.1\nclick NextArrow\nwait 0.1\ndump next.json\n");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0) << err;
  EXPECT_NE(err.find("the data folder " + file + " cannot be used (it is a file, not a folder)"), std::string::npos)
      << err;
  EXPECT_EQ(ByPath(Dump("next.json"))["MainController"]["components"]["MainController"]["cont"], 1);
  EXPECT_EQ(*eng::files::ReadAll(file), "not a folder");
}

// Without --data a script plays on a fresh store in the temporary folder, which goes
// with the run.
TEST_F(LevelScript, TheFreshDataFolderIsRemovedAtTheEnd) {
  const std::string tmp = eng::files::Join(dir.path, "tmp");
  ASSERT_TRUE(eng::files::CreateDirectories(tmp));
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  const std::string path = eng::files::Join(dir.path, "script.txt");
  eng::files::WriteAtomic(path, "wait 0.1\nshot a.png\n");
  LevelRunOptions o;
  o.headless = true;
  o.script = path;
  o.outDir = eng::files::Join(dir.path, "out");
  o.width = 480;
  o.height = 270;
  o.assetsPath = SALON_GAME_ASSETS;
  const int code = RunLevel(o);
  if (old != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(eng::files::Exists(eng::files::Join(dir.path, "out/a.png")));
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// A script that is not a readable file of a sensible size, or an unknown scene, stops
// the run before the level starts.
TEST_F(LevelScript, AScriptThatIsNotAReadableFileOrAnUnknownSceneIsRefused) {
  auto run = [&](const std::string& script) {
    LevelRunOptions o;
    o.headless = true;
    o.script = script;
    o.outDir = eng::files::Join(dir.path, "out");
    o.dataPath = eng::files::Join(dir.path, "data");
    o.assetsPath = SALON_GAME_ASSETS;
    return RunLevel(o);
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("/dev/zero"), 2);
  EXPECT_EQ(run(dir.path), 2);
  EXPECT_EQ(run(eng::files::Join(dir.path, "missing.txt")), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/dev/zero is longer than 1048576 bytes"), std::string::npos) << err;
  EXPECT_NE(err.find(dir.path + " is a folder, not a file"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot open " + dir.path + "/missing.txt: No such file"), std::string::npos) << err;
  EXPECT_FALSE(eng::files::Exists(eng::files::Join(dir.path, "out")));

  testing::internal::CaptureStderr();
  LevelRunOptions unknown;
  unknown.scene = "NoSuchScene";
  unknown.headless = true;
  EXPECT_EQ(RunLevel(unknown), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "salon: no scene \"NoSuchScene\"; the scenes are Salon_Emma, Salon_Mia, Salon_Aiko, Salon_Zara, "
            "Salon_Lily, Salon_Nora\n");

  std::string why;
  LevelRunOptions o;
  for (const char* flag : {"--script", "--out", "--data", "--scene"}) {
    const char* argv[] = {"salon", flag, ""};
    EXPECT_FALSE(ParseLevelRunFlags(3, const_cast<char**>(argv), 1, o, &why)) << flag;
    EXPECT_EQ(why, std::string(flag) + " needs a value");
  }
}

struct BadCharacter {
  const char* name;
  const char* json;
  const char* error;
};
void PrintTo(const BadCharacter& b, std::ostream* os) { *os << b.name; }

class CharacterDataErrors : public ::testing::TestWithParam<BadCharacter> {};

TEST_P(CharacterDataErrors, NameWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(CharacterData::Parse(GetParam().json, "characters/X.json", &error).has_value());
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  EXPECT_EQ(error.rfind("characters/X.json: ", 0), 0U) << error;
}

// Found with the character-data fuzz target (fuzz/regressions/character_data): a colour
// of 1e30 was converted to an int (undefined behaviour), an x of 1e300 became infinity.
// Numbers outside their type's range are refused with the field's name.
TEST(CharacterDataNumbers, OutsideTheirTypesRangeAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"colour_out_of_range.json", "lock H: \"colour\" is not a 32-bit whole number"},
      {"x_out_of_range.json", "lock H: \"x\" is not a finite number"},
  };
  for (const auto& [input, reason] : cases) {
    std::string error;
    EXPECT_FALSE(CharacterData::Parse(FuzzInput("character_data", input), "characters/X.json", &error)) << input;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(CharacterData::Parse(
      R"({"name":"a","hairLayout":"b","locks":[{"name":"H","x":0,"y":0}],"backHair":[{"name":"B","sprite":"b_","order":4294967296}]})",
      "characters/X.json", &error));
  EXPECT_NE(error.find("piece B: \"order\" is not a 32-bit whole number"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterDataErrors,
    ::testing::Values(BadCharacter{"NotAnObject", "[1, 2]", "not a JSON object"},
                      BadCharacter{"NoLocks", R"({"name": "X", "hairLayout": "x.txt", "locks": []})", "no locks"},
                      BadCharacter{"ColourOutsideThePalette", R"({"name": "X", "hairLayout": "x.txt",
                                       "locks": [{"name": "H0", "x": 0, "y": 0, "colour": 9}]})",
                                   "lock H0: colour 9 is not 0..8"},
                      BadCharacter{"NoHairLayout", R"({"name": "X", "locks": [{"name": "H0", "x": 0, "y": 0}]})",
                                   "hairLayout"}),
    [](const auto& p) { return std::string(p.param.name); });

// Every client opens her own level: her locks as her data file lays them out (count,
// layers, lengths, start colour), her own head, face and hair art.
class EveryCharacter : public LevelScript, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryCharacter, OpensHerOwnLevelWithHerHairAndArt) {
  const std::string name = GetParam();
  ASSERT_EQ(Run("wait 0.3\ndump start.json\n", name), 0);
  auto data = Load(std::string(SALON_GAME_ASSETS) + "/characters/" + name + ".json");
  ASSERT_TRUE(data.contains("locks")) << name;
  const auto dump = Dump("start.json");
  const auto locks = Locks(dump);
  ASSERT_EQ(locks.size(), data["locks"].size());
  const std::vector<int> layers = LayoutLayers(name);
  ASSERT_EQ(layers.size(), locks.size());
  std::map<std::string, nlohmann::json> byName;
  for (const auto& l : data["locks"]) byName[l["name"].get<std::string>()] = l;
  int k = 0;
  for (const auto& [path, lock] : locks) {
    EXPECT_EQ(path.rfind(name + "/", 0), 0U) << path;
    const auto& want = byName.at(Name(path));
    EXPECT_EQ(lock["components"]["Hair"]["layer"], layers.at(static_cast<std::size_t>(k++))) << path;
    EXPECT_EQ(lock["layer"], 10 + want["colour"].get<int>()) << path;
    EXPECT_NEAR(lock["scale"][1].get<float>(), want["length"].get<float>(), 1e-4) << path;
  }
  std::string id = name;
  for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto objects = ByPath(dump);
  EXPECT_EQ(objects[name + "/Tilt/Head/HeadShape"]["sprite"], id + "_head");
  EXPECT_EQ(objects[name + "/Tilt/Head/Face"]["sprite"], id + "_face_0");
  const int colour = data["locks"][0]["colour"].get<int>();
  EXPECT_EQ(objects[name + "/Tilt/Head/HairCap"]["sprite"], id + "_hair_cap_k" + std::to_string(colour));
}

// tool_rest.txt at every screen shape: tools let go of over the tray, on a button or off
// the screen lie in their own places, above the tray and inside the screen; each stage's
// buttons, their rings and wells stay on the screen, apart, and clear of the arrows.
class ToolsAndTray : public LevelScript, public ::testing::WithParamInterface<std::pair<int, int>> {};

struct Box {
  float x0, y0, x1, y1;
  [[nodiscard]] bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A world sprite's bounds from the art's size and pivot, turned by its rotation.
Box SpriteBox(const nlohmann::json& manifest, const nlohmann::json& object) {
  const auto& sprite = manifest["sprites"][object["sprite"].get<std::string>()];
  const float w = sprite["size"][0].get<float>() / 100, h = sprite["size"][1].get<float>() / 100;
  const float px = sprite["pivot"][0].get<float>() * w, py = sprite["pivot"][1].get<float>() * h;
  const float a = object["rotation"].get<float>() * 3.14159265F / 180;
  const float x = object["position"][0].get<float>(), y = object["position"][1].get<float>();
  Box b{1e9F, 1e9F, -1e9F, -1e9F};
  for (const auto& [cx, cy] : {std::pair{-px, -py}, {w - px, -py}, {-px, h - py}, {w - px, h - py}}) {
    const float rx = x + cx * std::cos(a) - cy * std::sin(a), ry = y + cx * std::sin(a) + cy * std::cos(a);
    b = {std::min(b.x0, rx), std::min(b.y0, ry), std::max(b.x1, rx), std::max(b.y1, ry)};
  }
  return b;
}

TEST_P(ToolsAndTray, LetGoToolsRestOffTheTrayAndButtonsSitApartInTheirWells) {
  std::tie(width, height) = GetParam();
  ASSERT_EQ(RunShipped("tool_rest.txt"), 0);
  const auto manifest = Load(std::string(SALON_GAME_ASSETS) + "/manifest.json");
  const float halfWidth = 5.4F * static_cast<float>(width) / static_cast<float>(height);
  constexpr float kTrayTop = -3.6F;  // the tray front's top edge, world
  const struct {
    const char* dump;
    const char* tool;
    const char* component;
    const char* field;
    int look;  // entry of a per-look list, or -1
  } rests[] = {{"rest_sponge.json", "HairWashing/Sponge", "RestPlace", "restPos", -1},
               {"rest_towel.json", "Towel", "DragObjects", "InitialPos", -1},
               {"rest_scissors.json", "CombObj", "StrokeToolLook", "restPositions", 1},
               {"rest_trimmer.json", "CombObj", "StrokeToolLook", "restPositions", 2},
               {"rest_grower.json", "CombObj", "StrokeToolLook", "restPositions", 3}};
  for (const auto& r : rests) {
    auto objects = ByPath(Dump(r.dump));
    const auto& tool = objects[r.tool];
    ASSERT_TRUE(tool.is_object()) << r.dump;
    const auto& field = tool["components"][r.component][r.field];
    const auto& rest = r.look < 0 ? field : field[static_cast<std::size_t>(r.look)];
    EXPECT_NEAR(tool["position"][0].get<float>(), rest[0].get<float>(), 1e-3) << r.dump;
    EXPECT_NEAR(tool["position"][1].get<float>(), rest[1].get<float>(), 1e-3) << r.dump;
    const Box b = SpriteBox(manifest, tool);
    EXPECT_GE(b.y0, kTrayTop) << r.dump << ": " << r.tool << " lies on the tray";
    EXPECT_GE(b.x0, -halfWidth) << r.dump;
    EXPECT_LE(b.x1, halfWidth) << r.dump;
  }
  for (int stage = 0; stage <= 5; ++stage) {
    const std::string dump = "tray_stage" + std::to_string(stage) + ".json";
    auto objects = ByPath(Dump(dump));
    const float w = objects["Canvas"]["components"]["RectTransform"]["sizeDelta"][0].get<float>();
    auto rect = [&](const std::string& path, float side) {
      const auto& o = objects[path];
      const auto& rt = o["components"]["RectTransform"];
      const float s = side * o["scale"][0].get<float>() / 2;
      const float x = rt["anchoredPosition"][0].get<float>() + w * rt["anchorMin"][0].get<float>() - w / 2;
      const float y = rt["anchoredPosition"][1].get<float>();
      return Box{x - s, y - s, x + s, y + s};
    };
    std::vector<Box> taken;
    for (const char* arrow : {"Canvas/BackArrow", "Canvas/NextArrow"}) {
      if (objects[arrow]["active"] == true) taken.push_back(rect(arrow, 150));
    }
    const std::size_t arrows = taken.size();
    int n = 0;
    const std::string prefix = "Canvas/Stage" + std::to_string(stage) + "/";
    for (const auto& [path, o] : objects) {
      if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
      if (!o["components"].contains("Button") || o["active"] != true) continue;
      const Box button = rect(path, 170);
      const float grow = 190.0F / 170.0F * objects[path + "/Ring"]["scale"][0].get<float>();
      const float cx = (button.x0 + button.x1) / 2, cy = (button.y0 + button.y1) / 2, r = (button.x1 - cx) * grow;
      const Box ring{cx - r, cy - r, cx + r, cy + r};
      EXPECT_GE(ring.y0, 0) << dump << ": " << path << "'s ring runs off the bottom";
      EXPECT_GE(ring.x0, -w / 2) << dump << ": " << path;
      EXPECT_LE(ring.x1, w / 2) << dump << ": " << path;
      for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_FALSE(button.Overlaps(taken[i])) << dump << ": " << path << (i < arrows ? " under an arrow" : "");
      }
      taken.push_back(button);
      bool inWell = false;
      for (const auto& [wellPath, well] : objects) {
        if (wellPath.rfind("Canvas/Tray/Slot", 0) != 0 || well["active"] != true) continue;
        const Box b = rect(wellPath, 190);
        inWell = inWell || (std::fabs((b.x0 + b.x1) / 2 - cx) < 0.5F && std::fabs((b.y0 + b.y1) / 2 - cy) < 0.5F);
      }
      EXPECT_TRUE(inWell) << dump << ": " << path << " is not in a well";
      ++n;
    }
    EXPECT_GT(n, 0) << dump;
    if (stage == 0) {  // the tutorial hint on the first button, at the top of its pulse
      const auto& hint = objects["Canvas/Stage0/TutorialHint"]["components"]["RectTransform"];
      float pulse = 1;
      const nlohmann::json clip =
          Load(std::string(SALON_GAME_ASSETS) + "/animations/Pulse.json");  // kept alive for the loop
      for (const auto& curve : clip["states"][0]["clip"]["curves"])
        for (const auto& key : curve["keys"]) pulse = std::max(pulse, key[1].get<float>());
      EXPECT_GE(hint["anchoredPosition"][1].get<float>() - hint["sizeDelta"][1].get<float>() * pulse / 2, 0)
          << dump << ": the tutorial hint's pulse runs off the bottom";
    }
    EXPECT_FALSE(objects.contains("Canvas/Tray/Slot" + std::to_string(n)) &&
                 objects["Canvas/Tray/Slot" + std::to_string(n)]["active"] == true)
        << dump << ": a well with no button";
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ToolsAndTray,
                         ::testing::Values(std::pair{480, 270}, std::pair{600, 270}, std::pair{480, 300},
                                           std::pair{480, 360}),
                         [](const auto& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

// shower_hose.txt: the hose starts at the holder and ends at the handle of the head, at
// rest and carried over the hair; the holder stays on the wall, the head comes back to it.
TEST_F(LevelScript, TheShowerHoseRunsFromTheHolderToTheHeadWhereverTheHeadIs) {
  ASSERT_EQ(RunShipped("shower_hose.txt"), 0);
  const auto manifest = Load(std::string(SALON_GAME_ASSETS) + "/manifest.json");
  const float piece = manifest["sprites"]["tool_shower_hose"]["size"][1].get<float>() / 100 * 0.94F;
  std::pair<float, float> rest;
  for (const char* dump : {"shower_rest.json", "shower_held.json", "shower_back.json"}) {
    auto objects = ByPath(Dump(dump));
    const auto& head = objects["Shower/ShowerObj"];
    const auto& hose = objects["Shower"]["components"]["ShowerHose"];
    const float hx = head["position"][0].get<float>(), hy = head["position"][1].get<float>();
    const float turn = head["rotation"].get<float>() * 3.14159265F / 180;
    const float jx = hose["joint"][0].get<float>(), jy = hose["joint"][1].get<float>();
    const std::pair joint{hx + jx * std::cos(turn) - jy * std::sin(turn),
                          hy + jx * std::sin(turn) + jy * std::cos(turn)};
    const auto& holder = objects["Shower/Holder"]["position"];
    const int pieces = hose["pieces"].get<int>();
    ASSERT_GT(pieces, 1);
    const auto& first = objects["Shower/HosePiece0"]["position"];
    EXPECT_NEAR(first[0].get<float>(), holder[0].get<float>(), 1e-3) << dump << ": the hose leaves the holder";
    EXPECT_NEAR(first[1].get<float>(), holder[1].get<float>(), 1e-3) << dump;
    const auto& last = objects["Shower/HosePiece" + std::to_string(pieces - 1)];
    const float a = last["rotation"].get<float>() * 3.14159265F / 180, len = last["scale"][1].get<float>() * piece;
    const float ex = last["position"][0].get<float>() + std::sin(a) * len;
    const float ey = last["position"][1].get<float>() - std::cos(a) * len;
    EXPECT_NEAR(ex, joint.first, 0.08F) << dump << ": the hose ends in mid-air";
    EXPECT_NEAR(ey, joint.second, 0.08F) << dump;
    if (std::string(dump) == "shower_rest.json") rest = {holder[0].get<float>(), holder[1].get<float>()};
    EXPECT_NEAR(holder[0].get<float>(), rest.first, 1e-3) << dump << ": the holder left the wall";
    EXPECT_NEAR(holder[1].get<float>(), rest.second, 1e-3) << dump;
    if (std::string(dump) == "shower_held.json") {
      EXPECT_LT(hx, rest.first - 2) << "the head was carried to the hair";
    } else {
      EXPECT_NEAR(hx + hose["outlet"][0].get<float>(), rest.first, 0.02F) << dump << ": the head hangs on the hook";
      EXPECT_NEAR(hy + hose["outlet"][1].get<float>(), rest.second, 0.02F) << dump;
    }
  }
}

// haircut.txt for every client: a chin cut leaves both halves of the back hair cut
// shorter to match, the grower brings them down to their full length, and the restart
// button back as they began, in the hair's colour throughout.
class Haircut : public LevelScript, public ::testing::WithParamInterface<std::string> {};

TEST_P(Haircut, TheBackHairIsCutWithTheLocksOverItGrowsBackAndRestarts) {
  const std::string name = GetParam();
  ASSERT_EQ(Run(*eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/scripts/haircut.txt"), name), 0);
  std::string id = name;
  for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const int colour = Load(std::string(SALON_GAME_ASSETS) + "/characters/" + name + ".json")["locks"][0]["colour"];
  // The cut each half shows: its sprite is <id>_back_<side>_c<cut>_k<colour>.
  auto cuts = [&](const std::string& dump) {
    auto objects = ByPath(Dump(dump));
    std::vector<int> out;
    for (const char* side : {"left", "right"}) {
      const std::string path = name + "/Tilt/Head/BackHair" + (std::string(side) == "left" ? "Left" : "Right");
      const std::string sprite = objects[path]["sprite"].is_string() ? objects[path]["sprite"].get<std::string>() : "";
      const std::string prefix = id + "_back_" + side + "_c";
      const std::string tail = "_k" + std::to_string(colour);
      EXPECT_EQ(sprite.rfind(prefix, 0), 0U) << dump << ": " << path << " shows " << sprite;
      EXPECT_TRUE(sprite.size() > tail.size() && sprite.ends_with(tail)) << dump << ": " << sprite;
      out.push_back(sprite.size() > prefix.size() ? std::atoi(sprite.c_str() + prefix.size()) : -1);
    }
    return out;
  };
  EXPECT_EQ(cuts("cut_start.json"), (std::vector<int>{0, 0}));
  const std::vector<int> bob = cuts("cut_bob.json");
  for (int cut : bob) EXPECT_GE(cut, 1) << name << ": the back hair stays long behind a bob";
  // The cut reads as one: each half's lowest point (the art's) rises at least 40 px of
  // a 1080-pixel-high screen, and ends close under the line the scissors crossed (y 480
  // of the reference screen: world y 0.6), not far below it.
  const auto bottoms =
      Load(std::string(SALON_GAME_ASSETS) + "/manifest.json")["characters"][name]["backHairCuts"]["bottoms"];
  const float head = ByPath(Dump("cut_bob.json"))[name + "/Tilt/Head"]["position"][1].get<float>();
  constexpr float kScissorsLine = 0.6F;
  for (int cut : bob) {
    if (cut < 1 || cut >= static_cast<int>(bottoms.size())) continue;
    const float start = bottoms[0].get<float>(), now = bottoms[static_cast<std::size_t>(cut)].get<float>();
    EXPECT_GE(now - start, 0.4F) << name << ": the back hair's outline rises only " << (now - start) * 100 << " px";
    EXPECT_GE(head + now, kScissorsLine - 0.15F)
        << name << ": the back hair hangs " << (kScissorsLine - head - now) * 100 << " px below the cut";
  }
  EXPECT_EQ(cuts("cut_grown.json"), (std::vector<int>{0, 0}));
  EXPECT_EQ(cuts("cut_restart.json"), (std::vector<int>{0, 0}));
}

// Once the locks are cut, the back hair hangs at most the allowance below them, where
// that is higher than the share of its start would put it; uncut or grown, the share.
TEST(BackHairCut, ACutSideHangsNoLowerThanItsCutLocksAllow) {
  const std::vector<float> bottoms{-1.72F, -1.4F, -1.04F, -0.74F};  // a client whose back hair hangs far below
  const struct {
    const char* name;
    float reach;
    int cut;
  } cases[] = {{"as begun", 0.92F, 0},
               {"a snip", 0.915F, 0},
               {"a chin cut", 0.83F, 2},
               {"above the ear", 0.5F, 3},
               {"grown past the start", 1.3F, 0}};
  for (const auto& c : cases) EXPECT_EQ(BackHairCut::CutFor(c.reach, 0.92F, bottoms, 0.25F), c.cut) << c.name;
  // Long locks over long back hair: the share decides, a snip keeps it as it was.
  const std::vector<float> lengths{-2.38F, -1.53F, -1.07F, -0.65F};
  EXPECT_EQ(BackHairCut::CutFor(1.76F, 1.79F, lengths, 0.25F), 0);
  EXPECT_EQ(BackHairCut::CutFor(0.863F, 1.79F, lengths, 0.25F), 2);
  EXPECT_EQ(BackHairCut::CutFor(0.5F, 0.0F, lengths, 0.25F), 0) << "no reach to go by";
}

TEST(BackHairCut, EachSideShowsTheCutNearestTheShareOfItsStartReachLeft) {
  const std::vector<float> bottoms{-2.4F, -1.5F, -1.0F, -0.6F};  // shares 1, 0.625, 0.417, 0.25
  const struct {
    float share;
    int cut;
  } cases[] = {{1.0F, 0}, {0.9F, 0}, {1.4F, 0}, {0.6F, 1}, {0.45F, 2}, {0.3F, 3}, {0.05F, 3}};
  for (const auto& c : cases) EXPECT_EQ(BackHairCut::CutFor(c.share, bottoms), c.cut) << c.share;
  EXPECT_EQ(BackHairCut::CutFor(0.3F, {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Clients, Haircut, ::testing::Values("Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"));

INSTANTIATE_TEST_SUITE_P(Clients, EveryCharacter, ::testing::Values("Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"));

}  // namespace
