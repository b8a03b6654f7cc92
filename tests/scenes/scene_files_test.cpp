// The game's scene and template files: each loads without a single issue,
// and a dump of it read back gives the same dump again (load, dump, load the dump, dump
// again: equal).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/physics/Physics2DSystem.h"
#include "scenes/GameTypes.h"

namespace {

const std::string kAssets = SALON_GAME_ASSETS;

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(kAssets + "/" + folder)) {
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
  eng::Engine engine{Config()};
  eng::Physics2DSystem physics{engine};
  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.assetsPath = kAssets;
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

}  // namespace
