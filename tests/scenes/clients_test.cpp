// The clients as data: the list comes from the assets folder's characters/ (order and
// locks from each client's own file), the selection's cards are made from it as
// Selection.json loads, and so are the levels, the scene list and `salon --help`. A
// seventh client added to a copy of the assets (Emma's art under a new name) gets her
// card and a level her card opens, where a tool works on her hair.
#include "scenes/Clients.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LevelNames.h"
#include "app/LevelRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "scenes/Art.h"
#include "scenes/GameScenes.h"
#include "scenes/SelectionCards.h"

namespace clients_test {

namespace fs = std::filesystem;

const std::string kAssets = SALON_GAME_ASSETS;

struct TempDir {
  std::string path = eng::files::MakeTempDir("clients_test");
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

nlohmann::json Read(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

std::map<std::string, nlohmann::json> ByPath(const nlohmann::json& dump) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& o : dump["objects"]) out[o["path"].get<std::string>()] = o;
  return out;
}

// The game's assets as links, with a characters/ folder of their own: the shipped
// clients' files and whatever a test adds.
struct AssetCopy {
  TempDir dir;
  std::string root = eng::files::Join(dir.path, "assets");
  AssetCopy() {
    fs::create_directories(fs::path(root) / "characters");
    for (const auto& e : fs::directory_iterator(kAssets)) {
      if (e.path().filename() == "characters") continue;
      fs::create_symlink(fs::canonical(e.path()), fs::path(root) / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(fs::path(kAssets) / "characters")) {
      fs::create_symlink(fs::canonical(e.path()), fs::path(root) / "characters" / e.path().filename());
    }
  }
  void Write(const std::string& file, const std::string& text) const {
    ASSERT_TRUE(eng::files::WriteAtomic(eng::files::Join(root, "characters/" + file), text)) << file;
  }
  // A client wearing Emma's art and hair under her own name.
  void AddEmmaAs(const std::string& name, int order) const {
    nlohmann::json data = Read(kAssets + "/characters/Emma.json");
    data["name"] = name;
    data["order"] = order;
    data["hairLayout"] = "characters/" + name + "_layout.txt";
    Write(name + ".json", data.dump(1));
    Write(name + "_layout.txt", *eng::files::ReadAll(kAssets + "/characters/Emma_layout.txt"));
  }
};

std::vector<std::string> Names(const std::vector<Client>& clients) {
  std::vector<std::string> out;
  out.reserve(clients.size());
  for (const Client& c : clients) out.push_back(c.name);
  return out;
}

// The cards WithClientCards makes for these clients from the shipped selection and
// template, by name.
std::map<std::string, nlohmann::json> Cards(const std::vector<Client>& clients, nlohmann::json* doc = nullptr) {
  std::string error;
  auto selection = eng::scenefile::Read(kAssets + "/" + kSelectionSceneFile, &error);
  auto cardFile = eng::scenefile::Read(kAssets + "/" + kClientCardFile, &error);
  EXPECT_TRUE(selection && cardFile) << error;
  std::vector<std::string> problems;
  nlohmann::json made = WithClientCards(*selection, *cardFile, clients, Read(kAssets + "/manifest.json"), &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::map<std::string, nlohmann::json> out;
  for (const auto& o : made["objects"]) {
    if (o["name"] != "Canvas") continue;
    for (const auto& c : o["children"]) {
      if (c["name"] != "Cards") continue;
      for (const auto& card : c["children"]) out[card["name"].get<std::string>()] = card;
    }
  }
  if (doc != nullptr) *doc = made;
  return out;
}

nlohmann::json Field(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object["components"]) {
    if (c.is_object() && c.contains(type)) return c[type];
  }
  return {};
}

TEST(Clients, TheShippedSixInTheirOrderWithLilyAndNoraLocked) {
  const std::vector<Client> clients = ListClients(kAssets);
  EXPECT_EQ(Names(clients), (std::vector<std::string>{"Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"}));
  for (const Client& c : clients) {
    EXPECT_EQ(c.locked, c.name == "Lily" || c.name == "Nora") << c.name;
    EXPECT_EQ(c.art, c.name);
  }
  EXPECT_EQ(GameSceneNames(kAssets),
            (std::vector<std::string>{"Splash", "Selection", "Salon_Emma", "Salon_Mia", "Salon_Aiko", "Salon_Zara",
                                      "Salon_Lily", "Salon_Nora"}));
}

// Six cards in two rows of three, where the selection has always had them; the locks
// over Lily and Nora, the tutorial's hand under the first of them.
TEST(Clients, SixCardsSitInTwoRowsOfThreeWithTheLocksAndTheHint) {
  nlohmann::json doc;
  const auto cards = Cards(ListClients(kAssets), &doc);
  const std::map<std::string, std::pair<float, float>> at = {{"Card_Emma", {-270, 185}}, {"Card_Mia", {0, 185}},
                                                             {"Card_Aiko", {270, 185}},  {"Card_Zara", {-270, -165}},
                                                             {"Card_Lily", {0, -165}},   {"Card_Nora", {270, -165}}};
  ASSERT_EQ(cards.size(), at.size());
  for (const auto& [name, place] : at) {
    SCOPED_TRACE(name);
    const nlohmann::json& card = cards.at(name);
    EXPECT_EQ(Field(card, "RectTransform")["anchoredPosition"], (nlohmann::json{place.first, place.second}));
    EXPECT_FALSE(card.contains("scale"));
    const std::string who = name.substr(5);
    EXPECT_EQ(Field(card, "Image")["sprite"],
              "card_" + std::string(1, static_cast<char>(std::tolower(who[0]))) + who.substr(1));
    EXPECT_EQ(Field(card, "Button")["onClick"][1]["args"][0], "Salon_" + who);
    const bool locked = who == "Lily" || who == "Nora";
    EXPECT_EQ(Field(card, "Button").value("interactable", true), !locked);
    EXPECT_EQ(card["children"].size(), locked ? 2U : 1U);
    if (locked) {
      const auto& lock = card["children"][1];
      EXPECT_EQ(lock["name"], "Lock_" + who);
      EXPECT_EQ(Field(lock, "Unlocking")["playing"], "Canvas/Cards/" + name + ":Button");
      EXPECT_EQ(lock.contains("children"), who == "Lily") << "the hand points at the first lock";
    }
  }
  std::string hint;
  for (const auto& o : doc["objects"]) {
    if (o["name"] != "Canvas") continue;
    for (const auto& c : o["children"]) {
      if (c["name"] == "TutorialPanel") hint = Field(c, "Button")["onClick"].back()["target"];
    }
  }
  EXPECT_EQ(hint, "Canvas/Cards/Card_Lily/Lock_Lily/LockHint");
}

// Every file is a client, by its file's name, in the order of their "order", then by
// name; one that does not read (not JSON, a "name" that is not the file's) is said and
// comes last, open, so her level can show what is wrong.
TEST(Clients, EveryFileIsAClientInTheOrderItsFileSays) {
  AssetCopy copy;
  copy.Write("Wren.json", R"({"name": "Wrenn", "order": 2, "locked": true})");
  copy.Write("Broken.json", R"({"name": )");
  copy.Write("Abby.json", R"({"name": "Abby", "locked": true})");  // no order: after those with one
  copy.Write("Zoe.json", R"({"name": "Zoe", "order": 0, "art": "Mia"})");
  eng::LogCapture log;
  const std::vector<Client> clients = ListClients(copy.root);
  EXPECT_EQ(Names(clients),
            (std::vector<std::string>{"Zoe", "Emma", "Mia", "Aiko", "Zara", "Lily", "Nora", "Abby", "Broken", "Wren"}));
  EXPECT_EQ(clients.front().art, "Mia");
  EXPECT_TRUE(clients[7].locked);
  EXPECT_FALSE(clients[9].locked);
  std::string errors;
  for (const auto& line : log.Lines()) errors += line + "\n";
  EXPECT_NE(errors.find("Wren.json: its \"name\" is not Wren"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Broken.json: not a JSON object"), std::string::npos) << errors;
}

// Seven cards: a third row, centred, and the grid shrunk to the height of two.
TEST(Clients, ASeventhCardStartsACentredThirdRowAndTheGridShrinks) {
  std::vector<Client> clients = ListClients(kAssets);
  clients.push_back({"Ivy", "Emma", 7, false});
  const auto cards = Cards(clients);
  ASSERT_EQ(cards.size(), 7U);
  const nlohmann::json& ivy = cards.at("Card_Ivy");
  const auto place = Field(ivy, "RectTransform")["anchoredPosition"];
  EXPECT_NEAR(place[0].get<float>(), 0.0F, 1e-4);
  EXPECT_NEAR(place[1].get<float>(), 10.0F - 350.0F * 2.0F / 3.0F, 1e-3);
  EXPECT_NEAR(ivy["scale"][0].get<float>(), 2.0F / 3.0F, 1e-6);
  EXPECT_NEAR(Field(cards.at("Card_Emma"), "RectTransform")["anchoredPosition"][1].get<float>(),
              10.0F + 350.0F * 2.0F / 3.0F, 1e-3);
  EXPECT_EQ(Field(ivy, "Image")["sprite"], "card_emma") << "her card shows the art she wears";
  EXPECT_EQ(ivy["children"][0]["components"][1]["Text"]["text"], "Ivy");
}

// The seventh client, from her files alone: her level is in the scene list and --help,
// plays (the scissors shorten her hair), and from the selection her card opens it.
TEST(Clients, ASeventhClientsCardIsOnTheSelectionAndHerLevelPlays) {
  AssetCopy copy;
  copy.AddEmmaAs("Ivy", 7);
  EXPECT_EQ(GameSceneNames(copy.root).back(), "Salon_Ivy");
  // --help: the option's paragraph wrapped again under its description, the next untouched.
  const std::string help = WithLevelNames(
      "  --scene NAME    (development) one level opened directly: {levels}; without a display,\n"
      "                  the level's tour headless\n"
      "  --next          as it was, however long this line of the text may happen to be written\n",
      copy.root);
  EXPECT_EQ(help,
            "  --scene NAME    (development) one level opened directly: Salon_Emma, Salon_Mia,\n"
            "                  Salon_Aiko, Salon_Zara, Salon_Lily, Salon_Nora or Salon_Ivy; without a\n"
            "                  display, the level's tour headless\n"
            "  --next          as it was, however long this line of the text may happen to be written\n");

  const std::string script = eng::files::Join(copy.dir.path, "script.txt");
  eng::files::WriteAtomic(script, R"(
wait 0.5
dump start.json
click NextArrow
wait 0.6
click NextArrow
wait 0.6
click ScissorBtn
wait 0.3
press 760 480
move 1160 480 0.9
move 760 480 0.9
release
wait 0.5
dump cut.json
click HomeBtn
waitfor 15 SettingsBtn
click? TutorialPanel
wait 0.5
dump selection.json
click Card_Ivy
waitfor 15 NextArrow
wait 0.5
dump again.json
)");
  LevelRunOptions o;
  o.scene = "Salon_Ivy";
  o.headless = true;
  o.script = script;
  o.outDir = eng::files::Join(copy.dir.path, "out");
  o.width = 480;
  o.height = 270;
  o.assetsPath = copy.root;
  o.dataPath = eng::files::Join(copy.dir.path, "data");
  ASSERT_EQ(RunLevel(o), 0);
  auto dump = [&](const std::string& name) { return Read(eng::files::Join(o.outDir, name)); };

  // Her level, her hair: the locks the scissors crossed are shorter.
  const auto start = ByPath(dump("start.json"));
  const auto cut = ByPath(dump("cut.json"));
  int shorter = 0;
  int locks = 0;
  for (const auto& [path, object] : start) {
    if (object.value("tag", "") != "Hair") continue;
    ++locks;
    EXPECT_EQ(path.rfind("Ivy/Tilt/Head/Hair/", 0), 0U) << path;
    if (cut.at(path)["scale"][1].get<float>() < object["scale"][1].get<float>() - 0.2F) ++shorter;
  }
  EXPECT_EQ(locks, 20);
  EXPECT_GE(shorter, 6);

  // Her card on the selection, open, leading to her level.
  const auto selection = ByPath(dump("selection.json"));
  ASSERT_TRUE(selection.contains("Canvas/Cards/Card_Ivy"));
  const auto& card = selection.at("Canvas/Cards/Card_Ivy");
  EXPECT_TRUE(card["active"].get<bool>());
  EXPECT_TRUE(card["components"]["Button"]["interactable"].get<bool>());
  EXPECT_EQ(card["components"]["Image"]["sprite"], "card_emma");
  EXPECT_EQ(selection.at("Canvas/Cards/Card_Ivy/Name")["components"]["Text"]["text"], "Ivy");
  const auto again = ByPath(dump("again.json"));
  EXPECT_TRUE(again.contains("Ivy/Tilt/Head/Hair/H00")) << "the card opened her level";
}

}  // namespace clients_test
