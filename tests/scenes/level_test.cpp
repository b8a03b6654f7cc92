// The salon level as QA plays it: a short script run headless through the same path as
// `salon --headless --script`, checked on its inspector dumps (the layout's layers, the
// towel on the hair, a cut lock shorter, a sprayed lock in the chosen colour, restart),
// the command line's refusal of bad scripts, the character data's errors, and every
// client's own level opened with the development option --character.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "scenes/CharacterData.h"
#include "scenes/LevelRun.h"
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
    o.width = 480;  // small and quick; positions are in reference pixels
    o.height = 270;
    o.assetsPath = SALON_GAME_ASSETS;
    o.dataPath = eng::files::Join(dir.path, "data");
    return RunLevel(o);
  }
  // One of the QA scripts the game ships (assets/scripts/).
  int RunShipped(const std::string& name) {
    auto text = eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/scripts/" + name);
    return text ? Run(*text) : -1;
  }
  nlohmann::json Dump(const std::string& name) { return Load(eng::files::Join(dir.path, "out/" + name)); }
  TempDir dir;
};

// Under 20 s of game time, before the first paced ad may take its turn.
constexpr const char* kTools = R"(
wait 0.5
dump start.json
click NextArrow
wait 0.5
press 1450 875   # the towel on the table, pulled under the chin: the hair hangs to it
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
    ::testing::Values(
        BrokenData{"EmptyCharacter", "characters/Emma.json", "", "not a JSON object"},
        BrokenData{"TruncatedCharacter", "characters/Emma.json", R"({"name": "Emma", "locks": [{"na)",
                   "not a JSON object"},
        BrokenData{"BinaryCharacter", "characters/Emma.json", std::string("\x89PNG\0\xff\xfe", 8), "not a JSON object"},
        BrokenData{"NoLocks", "characters/Emma.json",
                   R"({"name": "Emma", "hairLayout": "characters/Emma_layout.txt", "locks": []})", "no locks"},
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
            "salon: no scene \"NoSuchScene\"; the scenes are Salon_Emma, Salon_Mia\n");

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

INSTANTIATE_TEST_SUITE_P(Clients, EveryCharacter, ::testing::Values("Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"));

}  // namespace
