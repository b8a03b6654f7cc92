// Runs the asset generator into a scratch folder and checks what the game relies on:
// the manifest parses, every file it names exists with the size it claims, the lock
// tables follow the colour rows, every client has her art, make-up and places, the
// dress-up, selection and photo entries name real sprites, the characters' data files
// agree with the generated layout, and the sounds are valid PCM WAV files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads through istreambuf_iterator, so whitespace and line-end bytes are kept as they are. A file
// that can't be opened gives an empty vector, which is why the PNG and WAV tests assert a minimum
// size before they index.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
// Most significant byte first, the order PNG uses: 00 00 01 02 gives 258. Each byte is widened
// before its shift so that a shift by 24 stays unsigned. The caller must know that at + 3 is
// inside the vector.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
// Walks from the last byte down, so the first byte in the file ends up least significant: 44 AC
// read as two bytes gives 0xAC44, which is 44100. At most four bytes fit the result.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}
// The arguments are pasted into a shell command, so callers quote their paths. A generator killed
// by a signal comes back as -1 or as a shell status above 128, so a crash can't pass for the 0, 1
// or 2 the tests expect.
int RunGenerator(const std::string& args) {
  const std::string cmd = std::string("\"") + SALON_ASSET_GEN + "\" " + args + " > /dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The generator runs once for the whole suite and the tests share its folder and manifest, so a
// test must only read them. The two pointers are static because the suite-level hooks are static.
class GeneratedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run side by side out of each other's folders.
    dir_ = new fs::path(fs::temp_directory_path() / ("salon_assets_" + std::to_string(::getpid())));
    // Clears what an earlier process with the same id may have left, so that stale files can't
    // satisfy the checks on the new output.
    fs::remove_all(*dir_);
    ASSERT_EQ(RunGenerator("--out \"" + dir_->string() + "\""), 0);
    std::ifstream f(*dir_ / "manifest.json");
    manifest_ = new json(json::parse(f));
  }
  static void TearDownTestSuite() {
    // The folder goes first because its path is still read from dir_, which is freed on the next
    // line.
    fs::remove_all(*dir_);
    delete dir_;
    delete manifest_;
  }
  // The const reference matters: operator[] on a const json doesn't insert an absent key, and the
  // key has to exist. Optional keys are therefore tested with contains first.
  static const json& M() { return *manifest_; }
  // A JSON string handed in converts to std::string on the call; a value of another type would
  // throw instead of counting as absent.
  static bool HasSprite(const std::string& name) { return M()["sprites"].contains(name); }

  static inline fs::path* dir_ = nullptr;
  static inline json* manifest_ = nullptr;
};

TEST_F(GeneratedAssets, EverySpriteIsAPngOfTheListedSize) {
  // An empty or nearly empty table would let the loop below pass without checking much, hence the
  // floor.
  ASSERT_GT(M()["sprites"].size(), 100U);
  for (const auto& [name, s] : M()["sprites"].items()) {
    SCOPED_TRACE(name);
    const auto bytes = ReadAll(*dir_ / s["file"].get<std::string>());
    // 33 bytes is the signature (8) plus a whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4. A file that doesn't exist reads as empty and stops here, before the indexing below.
    ASSERT_GE(bytes.size(), 33U);
    const std::vector<uint8_t> sig = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(sig.begin(), sig.end(), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // Width and height open the IHDR data: 8 signature bytes, 4 of length and 4 of type put them
    // at offsets 16 and 20.
    EXPECT_EQ(Be32(bytes, 16), s["size"][0].get<uint32_t>());
    EXPECT_EQ(Be32(bytes, 20), s["size"][1].get<uint32_t>());
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 6);  // RGBA
    for (int i = 0; i < 2; ++i) {
      EXPECT_GE(s["pivot"][i].get<double>(), 0.0);
      EXPECT_LE(s["pivot"][i].get<double>(), 1.0);
    }
    EXPECT_EQ(s["pixelsPerUnit"].get<double>(), 100.0);
  }
}

TEST_F(GeneratedAssets, LockTablesFollowTheColourRows) {
  const auto& locks = M()["hairLocks"];
  // Indexed by colour, giving the table row that holds it. Colours 0 to 3 keep their own row,
  // colour 7 takes row 4, and colours 4 to 6 each move one row down.
  const int rows[8] = {0, 1, 2, 3, 5, 6, 7, 4};
  ASSERT_EQ(locks["tables"].size(), 3U);
  for (int c = 0; c < 3; ++c) {
    const auto& table = locks["tables"][c];
    // Eight colour rows of three positions each.
    ASSERT_EQ(table.size(), 24U);
    for (int k = 0; k < 8; ++k) {
      for (int p = 0; p < 3; ++p) {
        const std::string want = "lock_c" + std::to_string(c) + "_k" + std::to_string(k) + "_p" + std::to_string(p);
        // The three positions of a row lie side by side, so colour 5 at position 1 is entry 3 * 6
        // + 1 = 19.
        EXPECT_EQ(table[3 * rows[k] + p], want) << "curl " << c << " colour " << k << " position " << p;
      }
    }
  }
  // The two worked examples: colour 7, position 0, curl 1; colour 4, position 2, curl 0.
  EXPECT_EQ(locks["tables"][1][12], "lock_c1_k7_p0");
  EXPECT_EQ(locks["tables"][0][17], "lock_c0_k4_p2");
  // The manifest publishes the same mapping; comparing whole arrays checks its length as well as
  // its values.
  EXPECT_EQ(locks["colourRows"], json(std::vector<int>(rows, rows + 8)));

  // Style sprites swap onto the same renderer: same size and pivot as the locks.
  const auto& ref = M()["sprites"]["lock_c0_k0_p0"];
  // Only the reference lock's height is held to a range. The style sprites are then compared with
  // that lock, so the range covers them too.
  const int h = ref["size"][1];
  EXPECT_GE(h, 140);
  EXPECT_LE(h, 165);
  for (const char* style : {"Straight", "Curl1", "Curl2"}) {
    ASSERT_EQ(locks["styles"][style].size(), 8U) << style;
    for (const auto& name : locks["styles"][style]) {
      // Must be an assertion that stops the test: the two lookups below index the sprite table by
      // this name and need it to be there.
      ASSERT_TRUE(HasSprite(name)) << name;
      EXPECT_EQ(M()["sprites"][name.get<std::string>()]["size"], ref["size"]) << name;
      EXPECT_EQ(M()["sprites"][name.get<std::string>()]["pivot"], ref["pivot"]) << name;
    }
  }
  ASSERT_EQ(M()["palette"].size(), 8U);
}

TEST_F(GeneratedAssets, CharacterLayoutNamesRealSpritesAndSaneLocks) {
  // Keeps the loop from passing on an empty character table.
  ASSERT_TRUE(M()["characters"].contains("Emma"));
  for (const auto& [name, ch] : M()["characters"].items()) {
    SCOPED_TRACE(name);
    for (const auto& piece : ch["pieces"]) EXPECT_TRUE(HasSprite(piece["sprite"])) << piece["sprite"];
    ASSERT_EQ(ch["expressions"].size(), 4U);
    for (const auto& e : ch["expressions"]) EXPECT_TRUE(HasSprite(e)) << e;
    EXPECT_TRUE(HasSprite(ch["eyeBlink"]));
    for (const char* part : {"eyeWhite", "pupil", "eyelid", "lashLeft", "lashRight"})
      EXPECT_TRUE(HasSprite(ch["face"][part])) << part;
    // backHair and hairCap hold a name prefix, not a full sprite name; the colour digit 0 to 7 is
    // appended to get the real one.
    for (int k = 0; k < 8; ++k) {
      EXPECT_TRUE(HasSprite(ch["backHair"].get<std::string>() + std::to_string(k)));
      EXPECT_TRUE(HasSprite(ch["hairCap"].get<std::string>() + std::to_string(k)));
    }
    ASSERT_GE(ch["hairLayout"].size(), 10U);
    for (const auto& l : ch["hairLayout"]) {
      EXPECT_GE(l["length"].get<double>(), 0.17);
      EXPECT_LE(l["length"].get<double>(), 1.6);
      // Colour, position and curl are the indexes of the lock tables (8, 3 and 3 values), so a
      // value outside these bounds would have no entry there.
      EXPECT_GE(l["colour"].get<int>(), 0);
      EXPECT_LE(l["colour"].get<int>(), 7);
      EXPECT_GE(l["position"].get<int>(), 0);
      EXPECT_LE(l["position"].get<int>(), 2);
      EXPECT_GE(l["curl"].get<int>(), 0);
      EXPECT_LE(l["curl"].get<int>(), 2);
      // Roots sit on the head (about 1.1 units from its centre at most).
      EXPECT_LE(std::hypot(l["x"].get<double>(), l["y"].get<double>()), 1.4);
    }
  }
  for (const auto& [tool, icon] : M()["toolIcons"].items()) EXPECT_TRUE(HasSprite(icon)) << tool;
}

// The game's clients, in selection order.
const char* const kClients[] = {"Emma", "Mia", "Aiko", "Zara", "Lily", "Nora"};

TEST_F(GeneratedAssets, EveryClientHasHerArtMakeUpAndPlaces) {
  // The number of items and their icons come from the top-level dressUp entry, while the make-up
  // sprites and the placements come from each client's own.
  const auto& shared = M()["dressUp"];
  for (const char* name : kClients) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(M()["characters"].contains(name));
    const auto& ch = M()["characters"][name];
    // The hair pieces swap by colour on one renderer: one size and pivot for all eight.
    for (const char* piece : {"backHair", "hairCap"}) {
      // Colour 0 serves as the reference, so the loop starts at 1.
      const auto& first = M()["sprites"][ch[piece].get<std::string>() + "0"];
      for (int k = 1; k < 8; ++k) {
        const auto& s = M()["sprites"][ch[piece].get<std::string>() + std::to_string(k)];
        EXPECT_EQ(s["size"], first["size"]) << piece << k;
        EXPECT_EQ(s["pivot"], first["pivot"]) << piece << k;
      }
    }
    const auto& dress = ch["dressUp"];
    // Checks one placement. The assertion inside ends only this lambda, so a bad placement doesn't
    // keep the client's other checks from running.
    auto place = [&](const json& p, const char* what) {
      SCOPED_TRACE(what);
      ASSERT_TRUE(p.is_object());
      EXPECT_TRUE(p["layer"] == "Character" || p["layer"] == "Hair");
      // The anchor decides the limits below: the head allows offsets up to 1.5 across and 1.6 up
      // or down, the character only 0.5 each way.
      const bool onHead = p["relativeTo"] == "head";
      EXPECT_TRUE(onHead || p["relativeTo"] == "character");
      // A placement may carry one point or a left and right pair, so keys that aren't there are
      // skipped.
      for (const char* key : {"at", "leftAt", "rightAt"}) {
        if (!p.contains(key)) continue;
        // On the head (within its art) or, for a necklace, at the neck.
        EXPECT_LE(std::abs(p[key][0].get<double>()), onHead ? 1.5 : 0.5) << key;
        EXPECT_LE(std::abs(p[key][1].get<double>()), onHead ? 1.6 : 0.5) << key;
      }
      // Pairs mirror about the vertical axis: leftAt (-0.4, 0.1) requires rightAt (0.4, 0.1). A
      // placement with leftAt must therefore have rightAt as well.
      if (p.contains("leftAt")) {
        EXPECT_NEAR(p["leftAt"][0].get<double>(), -p["rightAt"][0].get<double>(), 1e-6);
        EXPECT_NEAR(p["leftAt"][1].get<double>(), p["rightAt"][1].get<double>(), 1e-6);
      }
      if (p.contains("scale")) {
        EXPECT_GT(p["scale"].get<double>(), 0.7);
        EXPECT_LT(p["scale"].get<double>(), 1.4);
      }
    };
    // Her own make-up: as many of each kind as the selector offers, both sides alike.
    for (const char* kind : {"lipstick", "lashes", "eyeShadow", "blush"}) {
      SCOPED_TRACE(kind);
      const auto& own = dress[kind];
      place(own, kind);
      const size_t count = shared[kind]["count"].get<size_t>();
      EXPECT_EQ(shared[kind]["icons"].size(), count);
      // A kind has either one list or a left and a right one; whichever form it uses, each list
      // must be as long as the shared count.
      const std::vector<std::string> lists =
          own.contains("sprites") ? std::vector<std::string>{"sprites"} : std::vector<std::string>{"left", "right"};
      for (const auto& list : lists) {
        // Stops the test on a wrong length, because the next line indexes up to count.
        ASSERT_EQ(own[list].size(), count) << list;
        for (size_t i = 0; i < count; ++i) EXPECT_TRUE(HasSprite(own[list][i])) << own[list][i];
      }
      if (lists.size() == 2) {
        for (size_t i = 0; i < count; ++i) {
          EXPECT_EQ(M()["sprites"][own["left"][i].get<std::string>()]["size"],
                    M()["sprites"][own["right"][i].get<std::string>()]["size"]);
        }
      }
    }
    // These kinds have only a placement per client. The keys here are singular for necklace and
    // hat, while the shared entry spells them necklaces and hats.
    for (const char* kind : {"earrings", "necklace", "hat", "glasses"}) place(dress[kind], kind);
  }
}

// Every string under these entries names a sprite, except the few keys that hold
// names of other things.
void ExpectSprites(const json& node, const std::string& where, const std::set<std::string>& sprites) {
  // A key listed here is skipped with everything below it. A new key that holds other text has to
  // be added, or its strings will be looked up as sprites and fail.
  static const std::set<std::string> kNotSprites = {"names",        "layer",       "relativeTo", "sound",
                                                    "shutterSound", "unlockSound", "character"};
  if (node.is_string()) {
    EXPECT_TRUE(sprites.count(node.get<std::string>())) << where << ": " << node;
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) ExpectSprites(node[i], where + "/" + std::to_string(i), sprites);
  } else if (node.is_object()) {
    for (const auto& [key, value] : node.items())
      if (!kNotSprites.count(key)) ExpectSprites(value, std::string(where).append("/").append(key), sprites);
  }
}

TEST_F(GeneratedAssets, DressUpSelectionAndPhotoEntriesNameRealSprites) {
  std::set<std::string> sprites;
  for (const auto& [name, s] : M()["sprites"].items()) sprites.insert(name);
  for (const char* key : {"dressUp", "selection", "photo"}) {
    ASSERT_TRUE(M().contains(key)) << key;
    ExpectSprites(M()[key], key, sprites);
  }
  // Item counts agree with their lists; shared pairs are alike on both sides.
  const auto& du = M()["dressUp"];
  for (const char* kind : {"earrings", "necklaces", "hats", "glasses", "themes"}) {
    SCOPED_TRACE(kind);
    const size_t count = du[kind]["count"].get<size_t>();
    EXPECT_GE(count, 3U);
    EXPECT_EQ(du[kind]["icons"].size(), count);
    // Which lists a kind has varies, so only those present are compared with the count.
    for (const char* list : {"sprites", "left", "right"}) {
      if (du[kind].contains(list)) {
        EXPECT_EQ(du[kind][list].size(), count) << list;
      }
    }
  }
  for (size_t i = 0; i < du["earrings"]["left"].size(); ++i) {
    EXPECT_EQ(M()["sprites"][du["earrings"]["left"][i].get<std::string>()]["size"],
              M()["sprites"][du["earrings"]["right"][i].get<std::string>()]["size"]);
  }
  // Backdrops shown at their scale cover a 20:9 screen (2400 x 1080 reference pixels).
  std::vector<std::pair<std::string, double>> backdrops = {
      {M()["selection"]["background"]["sprite"], M()["selection"]["background"]["scale"].get<double>()}};
  // All themes share one scale, so it is paired with each sprite for the check below.
  for (const auto& t : du["themes"]["sprites"]) backdrops.emplace_back(t, du["themes"]["scale"].get<double>());
  for (const auto& [name, scale] : backdrops) {
    // Size times scale must reach the screen: at a scale of 1.25 a backdrop needs at least 1920 x
    // 864 pixels.
    EXPECT_GE(M()["sprites"][name]["size"][0].get<double>() * scale, 2400) << name;
    EXPECT_GE(M()["sprites"][name]["size"][1].get<double>() * scale, 1080) << name;
  }
  // A card per client, in selection order.
  ASSERT_EQ(M()["selection"]["cards"].size(), std::size(kClients));
  for (size_t i = 0; i < std::size(kClients); ++i) EXPECT_EQ(M()["selection"]["cards"][i]["character"], kClients[i]);
  for (const char* sound : {"camera_shutter", "celebration", "unlock"}) EXPECT_TRUE(M()["sounds"].contains(sound));
  EXPECT_EQ(M()["photo"]["celebration"]["sound"], "celebration");
}

// Built on the binary read, so carriage returns survive; the layout check below depends on seeing
// them.
std::string ReadText(const fs::path& p) {
  const auto b = ReadAll(p);
  return {b.begin(), b.end()};
}

// The level reads the characters' data files; the mock-ups and the dress-up placements
// come from the generated layout. They must describe the same hairdo.
TEST_F(GeneratedAssets, CharacterDataFilesAgreeWithTheGeneratedLayout) {
  const fs::path dir = fs::path(SALON_SOURCE_ASSETS) / "characters";
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.insert(e.path().stem().string());
  std::set<std::string> art;
  for (const auto& [name, ch] : M()["characters"].items()) art.insert(name);
  // Comparing the sets both ways catches a data file without generated art as well as art without
  // a data file.
  EXPECT_EQ(files, art);
  // Indexed by a lock's curl value: 0 is Straight, 1 is Curl1, 2 is Curl2.
  const char* const styles[] = {"Straight", "Curl1", "Curl2"};
  for (const auto& name : files) {
    SCOPED_TRACE(name);
    const json data = json::parse(ReadText(dir / (name + ".json")));
    ASSERT_EQ(data["name"], name);
    // A character may borrow another's art through "art"; without that key her own name is used.
    const auto& ch = M()["characters"][data.value("art", name)];
    const auto& layout = ch["hairLayout"];
    const auto& locks = data["locks"];
    // Locks are matched by index from here on, so both lists must have the same length and the
    // same order.
    ASSERT_EQ(locks.size(), layout.size());
    for (size_t i = 0; i < locks.size(); ++i) {
      SCOPED_TRACE(locks[i]["name"].get<std::string>());
      EXPECT_NEAR(locks[i]["x"].get<double>(), layout[i]["x"].get<double>(), 1e-4);
      EXPECT_NEAR(locks[i]["y"].get<double>(), layout[i]["y"].get<double>(), 1e-4);
      // The same angle goes by two names: rotation in the data file, restRotation in the generated
      // layout.
      EXPECT_NEAR(locks[i]["rotation"].get<double>(), layout[i]["restRotation"].get<double>(), 1e-4);
      EXPECT_NEAR(locks[i]["length"].get<double>(), layout[i]["length"].get<double>(), 1e-4);
      for (const char* k : {"colour", "position", "curl"}) EXPECT_EQ(locks[i][k], layout[i][k]) << k;
      EXPECT_EQ(locks[i]["style"], styles[layout[i]["curl"].get<int>()]);
    }
    EXPECT_EQ(data["backHair"][0]["sprite"], ch["backHair"]);
    EXPECT_EQ(data["hairCap"]["sprite"], ch["hairCap"]);
    // The layout text: a line per lock ending in a carriage return, field 2 its layer.
    const std::string text = ReadText(fs::path(SALON_SOURCE_ASSETS) / data["hairLayout"].get<std::string>());
    std::istringstream in(text);
    size_t n = 0;
    // getline removes only the newline, so the carriage return is still the last character of each
    // line.
    for (std::string line; std::getline(in, line); ++n) {
      ASSERT_LT(n, locks.size());
      ASSERT_FALSE(line.empty());
      EXPECT_EQ(line.back(), '\r');
      std::istringstream fields(line);
      std::string f[3];
      for (auto& field : f) std::getline(fields, field, ';');
      EXPECT_EQ(f[0], locks[n]["name"]);
      // stoi stops at the first character that isn't a digit, so a carriage return after the
      // number does no harm: "5\r" gives 5.
      EXPECT_EQ(std::stoi(f[2]), layout[n]["layer"].get<int>());
    }
    // The assertion in the loop rules out extra lines; this one rules out too few.
    EXPECT_EQ(n, locks.size());
  }
}

TEST_F(GeneratedAssets, SoundsAreValidMonoPcmWithoutClipping) {
  const auto& sounds = M()["sounds"];
  ASSERT_EQ(M()["soundGroups"]["clicks"].size(), 3U);
  ASSERT_EQ(M()["soundGroups"]["toolSounds"].size(), 11U);
  for (const auto& group : {M()["soundGroups"]["clicks"], M()["soundGroups"]["toolSounds"]})
    for (const auto& name : group) EXPECT_TRUE(sounds.contains(name)) << name;
  for (const char* loop : {"tool_shower", "tool_dryer", "tool_trimmer"})
    EXPECT_TRUE(sounds[loop]["loop"].get<bool>()) << loop;
  for (const auto& [name, s] : sounds.items()) {
    SCOPED_TRACE(name);
    const auto b = ReadAll(*dir_ / s["file"].get<std::string>());
    // 44 bytes is the plain header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data
    // chunk's name and size.
    ASSERT_GE(b.size(), 44U);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(b, 20, 2), 1U);      // PCM
    EXPECT_EQ(Le(b, 22, 2), 1U);      // mono
    EXPECT_EQ(Le(b, 24, 4), 44100U);  // rate
    EXPECT_EQ(Le(b, 34, 2), 16U);     // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const uint32_t data = Le(b, 40, 4);
    // The samples must run to the end of the file, so no further chunk may follow them.
    ASSERT_EQ(data, b.size() - 44);
    // One mono sample takes two bytes, so 88200 bytes last 1.0 s.
    EXPECT_NEAR(s["seconds"].get<double>(), data / 2.0 / 44100.0, 1e-3);
    int peak = 0;
    // The cast restores the sign, so FF FF counts as -1 and not 65535. abs works on int, where
    // even -32768 has a positive counterpart.
    for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(Le(b, i, 2))));
    EXPECT_GT(peak, 1000);   // audible
    EXPECT_LT(peak, 32000);  // headroom, no clipping
  }
}

// Fixes the exit codes: 2 for arguments that can't be used, 1 for a folder that can't be written.
TEST(AssetGenerator, RejectsBadArgumentsAndUnwritableFolders) {
  EXPECT_EQ(RunGenerator(""), 2);
  EXPECT_EQ(RunGenerator("--out"), 2);
  EXPECT_EQ(RunGenerator("--bogus"), 2);
  // A regular file where the asset folder should be: a clear failure, not a crash.
  const fs::path blocker = fs::temp_directory_path() / ("salon_assets_blocker_" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the file exists before the
  // generator starts.
  std::ofstream(blocker) << "x";
  // Nothing can be created below a regular file, whatever the user's rights, so this fails even
  // when the tests run as root.
  EXPECT_EQ(RunGenerator("--out \"" + (blocker / "sub").string() + "\""), 1);
  fs::remove(blocker);
}

}  // namespace
