// The game's scene, template and animation files: each loads without a single issue,
// and a dump of it read back gives the same dump again (load, dump, load the dump, dump
// again: equal), the salon level too, with each character's parts applied, and saved
// in the middle of play.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/LevelRun.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "scenes/GameTypes.h"
#include "scenes/SalonScene.h"

namespace {

const std::string kAssets = SALON_GAME_ASSETS;

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(eng::files::Join(kAssets, folder))) {
    if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A fresh engine on the game's assets; the objects begin only when the test is done.
struct World {
  World() {
    eng::Debug::SetEchoToStderr(false);
    RegisterGameTypes();
  }
  Host host{Config()};
  eng::Engine& engine = host.engine();
  static HostConfig Config() {
    HostConfig c = HostConfig::EngineOnly();
    c.name = "scene files test";
    c.assetsPath = kAssets;
    c.physics = true;
    return c;
  }
};

std::string Dump(const std::vector<eng::GameObject*>& roots) {
  return eng::scenefile::Format(eng::scenefile::Save(roots));
}

// Loads a dump in a fresh engine and dumps that.
std::string DumpOfTheDump(const std::string& dump) {
  World w;
  eng::Engine::Batch batch(w.engine);
  eng::SceneLoadOptions o;
  o.source = "the dump";
  eng::SceneLoad load = eng::scenefile::Load(w.engine, nlohmann::json::parse(dump), o);
  EXPECT_TRUE(load.issues.empty()) << load.issues.front().Text();
  return Dump(load.roots);
}

class SceneFiles : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneFiles, LoadWithoutIssuesAndADumpReadBackDumpsTheSame) {
  World w;
  eng::Engine::Batch batch(w.engine);
  eng::SceneLoadOptions o;
  o.source = GetParam();
  std::string error;
  auto doc = eng::scenefile::Read(kAssets + "/" + GetParam(), &error);
  ASSERT_TRUE(doc) << error;
  eng::SceneLoad load = eng::scenefile::Load(w.engine, *doc, o);
  ASSERT_FALSE(load.roots.empty());
  for (const auto& issue : load.issues) ADD_FAILURE() << issue.Text();
  const std::string dump = Dump(load.roots);
  EXPECT_EQ(DumpOfTheDump(dump), dump);
}

std::vector<std::string> SceneAndTemplateFiles() {
  std::vector<std::string> out = Files("scenes");
  for (const std::string& f : Files("Prefabs")) out.push_back(f);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Every, SceneFiles, ::testing::ValuesIn(SceneAndTemplateFiles()), [](const auto& p) {
  std::string name = p.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// Every component type of the game, each on an object of its own, loads by its name
// without an issue and dumps the same when its dump is read back.
TEST(ComponentTypes, EachLoadsByItsNameAndItsDumpReadBackDumpsTheSame) {
  World w;
  eng::Engine::Batch batch(w.engine);
  nlohmann::json objects = nlohmann::json::array();
  for (const std::string& type : eng::ComponentTypes::Names()) {
    objects.push_back({{"name", type}, {"components", {type}}});
  }
  ASSERT_GT(objects.size(), 100U);
  eng::SceneLoadOptions o;
  o.source = "every type";
  eng::SceneLoad load = eng::scenefile::Load(w.engine, {{"objects", objects}}, o);
  for (const auto& issue : load.issues) ADD_FAILURE() << issue.Text();
  ASSERT_EQ(load.roots.size(), objects.size());
  for (eng::GameObject* go : load.roots) {
    const eng::ComponentType* type = eng::ComponentTypes::Find(go->name);
    ASSERT_NE(type, nullptr) << go->name;
    bool found = false;
    for (const auto& c : go->components()) found = found || eng::ComponentTypes::Of(*c) == type;
    EXPECT_TRUE(found) << go->name;
  }
  const std::string dump = Dump(load.roots);
  EXPECT_EQ(DumpOfTheDump(dump), dump);
}

class SalonLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(SalonLevel, TheLevelWithTheCharactersPartsDumpsTheSameWhenItsDumpIsReadBack) {
  World w;
  eng::LogCapture log;
  eng::Engine::Batch batch(w.engine);
  salon_scene::Build(w.engine, GetParam());
  for (const auto& line : log.Lines()) {
    if (line.find("Scene ") != std::string::npos || line.find("Salon") != std::string::npos) ADD_FAILURE() << line;
  }
  std::vector<eng::GameObject*> roots = w.engine.activeSceneRef().roots();
  ASSERT_NE(w.engine.FindIncludingInactive(GetParam() + "/Tilt/Head/Hair/H00"), nullptr);
  const std::string dump = Dump(roots);
  EXPECT_EQ(DumpOfTheDump(dump), dump);
}

// The QA script's `save` in the middle of play, after the tools have had their way
// (foam on the hair, the towel held, locks cut, a lock sprayed): whatever it writes reads
// back, in a run that never opened the level, as the same scene. The level plays in a
// child process, so nothing it made in code (the character's own animator controller)
// is there for the reading.
TEST(SavedLevel, ReadsBackMidPlayAsTheSameSceneWhereTheLevelNeverRan) {
  const std::string dir = eng::files::MakeTempDir("saved_level");
  ASSERT_TRUE(eng::files::WriteAtomic(dir + "/script.txt", R"(wait 0.5
click ShampooBtn
wait 0.3
press 900 240
move 1020 240 0.3
move 850 300 0.4
save foam.json
release
wait 0.3
click NextArrow
wait 0.8
press 1380 825
move 960 330 0.5
save towel.json
release
wait 0.3
click NextArrow
wait 0.5
click ScissorBtn
wait 0.2
press 780 480
move 1140 480 0.9
release
click NextArrow
wait 0.5
click NextArrow
wait 0.5
click NextArrow
wait 0.5
click ColorBtn6
wait 0.2
press 1040 330
move 1040 420 0.3
release
save cut_and_sprayed.json
)"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::Debug::SetEchoToStderr(false);
    LevelRunOptions o;
    o.headless = true;
    o.script = dir + "/script.txt";
    o.outDir = dir + "/out";
    o.dataPath = dir + "/data";
    o.width = 480;
    o.height = 270;
    o.assetsPath = kAssets;
    _exit(RunLevel(o));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the level's run: status " << status;
  for (const char* file : {"foam.json", "towel.json", "cut_and_sprayed.json"}) {
    SCOPED_TRACE(file);
    const std::optional<std::string> saved = eng::files::ReadAll(dir + "/out/" + file);
    ASSERT_TRUE(saved);
    World w;
    eng::Engine::Batch batch(w.engine);
    eng::SceneLoadOptions o;
    o.source = file;
    o.log = false;
    eng::SceneLoad load = eng::scenefile::Load(w.engine, nlohmann::json::parse(*saved), o);
    for (const auto& issue : load.issues) ADD_FAILURE() << issue.Text();
    EXPECT_EQ(Dump(load.roots), *saved);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// Every character with a data file: those with a level of their own and those opened
// with --character.
std::vector<std::string> EveryCharacter() {
  std::vector<std::string> out;
  for (const std::string& f : Files("characters")) out.push_back(std::filesystem::path(f).stem().string());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Characters, SalonLevel, ::testing::ValuesIn(EveryCharacter()),
                         [](const auto& p) { return p.param; });

// Every button call of the level reaches its target and operation, the buttons of the
// stages not shown yet too (theirs are bound when they first show): the towel button
// once lost its two SetActive calls on the towel.
TEST(SalonLevelButtons, EveryCallBindsToItsTargetsOperation) {
  World w;
  eng::Engine::Batch batch(w.engine);
  salon_scene::Build(w.engine, "Emma");
  int calls = 0;
  for (eng::GameObject* go : w.engine.AllObjects()) {
    auto* button = go->GetComponent<eng::ui::Button>();
    if (button == nullptr) continue;
    for (const eng::ui::ButtonCall& c : button->calls) {
      if (c.call.empty()) continue;
      std::string error;
      EXPECT_TRUE(eng::ComponentTypes::Bind(c.target.get(), c.call, c.args, &error))
          << go->Path() << ": " << c.call << ": " << error;
      ++calls;
    }
  }
  EXPECT_GT(calls, 20);
}

TEST(AnimationFiles, EachControllerReadsWithoutIssuesAndWritesBackAsItsFile) {
  eng::RegisterRenderTypes();
  eng::ResourceStore resources;
  resources.SetAssetsRoot(kAssets);
  for (const std::string& f : Files("animations")) {
    eng::LogCapture log;
    const std::string name = std::filesystem::path(f).stem().string();
    eng::ControllerRef c = eng::LoadController(resources, name);
    ASSERT_TRUE(c) << f;
    EXPECT_EQ(c->name, name);
    EXPECT_FALSE(c->states.empty()) << f;
    EXPECT_TRUE(log.Lines().empty()) << f << ": " << log.Lines().front();
    nlohmann::ordered_json out;
    eng::JsonWriter writer(out, true);
    eng::AnimatorController copy = *c;
    writer.Value(copy);
    std::string error;
    EXPECT_EQ(nlohmann::json::parse(out.dump()), *eng::scenefile::Read(eng::files::Join(kAssets, f), &error)) << f;
  }
}

}  // namespace
