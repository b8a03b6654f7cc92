// The salon level as QA plays it: a short script run headless through the same path as
// `salon --headless --script`, checked on its inspector dumps (the layout's layers, the
// towel on the hair, a cut lock shorter, a sprayed lock in the chosen colour, restart),
// the command line's refusal of bad scripts, and the character data's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/Files.h"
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

std::vector<int> LayoutLayers() {
  std::istringstream in(*eng::files::ReadAll(std::string(SALON_GAME_ASSETS) + "/characters/Emma_layout.txt"));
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
  int Run(const std::string& script) {
    const std::string path = eng::files::Join(dir.path, "script.txt");
    eng::files::WriteAtomic(path, script);
    LevelRunOptions o;
    o.headless = true;
    o.script = path;
    o.outDir = eng::files::Join(dir.path, "out");
    o.width = 480;  // small and quick; positions are in reference pixels
    o.height = 270;
    o.assetsPath = SALON_GAME_ASSETS;
    o.dataPath = eng::files::Join(dir.path, "data");
    return RunLevel(o);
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

TEST_F(LevelScript, ABadLineStopsTheRunWithItsNumber) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("wait 0.1\nclick NoSuchButton\nshot never.png\n"), 1);
  EXPECT_EQ(Run("wait 0.1\npress 10\n"), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 2: no active button named \"NoSuchButton\""), std::string::npos) << err;
  EXPECT_NE(err.find("line 2: usage: press X Y"), std::string::npos) << err;
  EXPECT_FALSE(eng::files::Exists(eng::files::Join(dir.path, "out/never.png")));
}

struct BadCharacter {
  const char* json;
  const char* error;
};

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
    ::testing::Values(BadCharacter{"[1, 2]", "not a JSON object"},
                      BadCharacter{R"({"name": "X", "hairLayout": "x.txt", "locks": []})", "no locks"},
                      BadCharacter{R"({"name": "X", "hairLayout": "x.txt",
                                       "locks": [{"name": "H0", "x": 0, "y": 0, "colour": 9}]})",
                                   "lock H0: colour 9 is not 0..8"},
                      BadCharacter{R"({"name": "X", "locks": [{"name": "H0", "x": 0, "y": 0}]})", "hairLayout"}));

}  // namespace
