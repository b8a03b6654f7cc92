// Runs the asset generator into a scratch folder and checks what the game relies on:
// the manifest parses, every file it names exists with the size it claims, the lock
// tables follow the colour rows, and the sounds are valid PCM WAV files.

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
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A file that can't be opened gives an empty vector rather than an error, so callers assert a
// minimum size before they index into the bytes.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
// PNG numbers are stored high byte first: 00 00 01 2C reads as 300. Each byte is widened to
// uint32_t before the shift, because a plain uint8_t would become a signed int and a top byte of
// 0x80 or more would not fit. The caller must make sure that at + 3 is inside the buffer.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
// Walks from the last byte down, so the first one ends up lowest, as WAV stores it: 44 AC 00 00
// gives 0xAC44, which is 44100. More than 4 bytes would not fit in the result.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}
// The arguments go into a shell command as they are, so callers put their own quotes around paths.
// The exit code is taken out of the wait status; -1 means the shell did not exit normally and
// can't be mistaken for the codes 0, 1 and 2 that the tests expect.
int RunGenerator(const std::string& args) {
  const std::string cmd = std::string("\"") + SALON_ASSET_GEN + "\" " + args + " > /dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The generator runs once for the whole suite, and the tests share its output folder and parsed
// manifest, so they must only read them.
class GeneratedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's folder. A
    // folder left by an earlier process with the same id is removed before generating, so stale
    // files can't satisfy a check.
    dir_ = new fs::path(fs::temp_directory_path() / ("salon_assets_" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    ASSERT_EQ(RunGenerator("--out \"" + dir_->string() + "\""), 0);
    std::ifstream f(*dir_ / "manifest.json");
    manifest_ = new json(json::parse(f));
  }
  static void TearDownTestSuite() {
    // The folder has to go first, as its path is freed on the next line.
    fs::remove_all(*dir_);
    delete dir_;
    delete manifest_;
  }
  static const json& M() { return *manifest_; }
  static bool HasSprite(const std::string& name) { return M()["sprites"].contains(name); }

  static inline fs::path* dir_ = nullptr;
  static inline json* manifest_ = nullptr;
};

TEST_F(GeneratedAssets, EverySpriteIsAPngOfTheListedSize) {
  // Also keeps the loop below from passing on an empty list.
  ASSERT_GT(M()["sprites"].size(), 100U);
  for (const auto& [name, s] : M()["sprites"].items()) {
    SCOPED_TRACE(name);
    const auto bytes = ReadAll(*dir_ / s["file"].get<std::string>());
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum), so the fixed offsets below, up to 25, are in range.
    ASSERT_GE(bytes.size(), 33U);
    const std::vector<uint8_t> sig = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(sig.begin(), sig.end(), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // IHDR data starts at 8 + 4 + 4 = 16 with the width, followed by the height at 20.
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
  // Indexed by colour, gives the table row: colours 0 to 3 keep their number, 4 to 6 move down one
  // row, and 7 takes row 4.
  const int rows[8] = {0, 1, 2, 3, 5, 6, 7, 4};
  ASSERT_EQ(locks["tables"].size(), 3U);
  for (int c = 0; c < 3; ++c) {
    const auto& table = locks["tables"][c];
    ASSERT_EQ(table.size(), 24U);
    for (int k = 0; k < 8; ++k)
      for (int p = 0; p < 3; ++p) {
        const std::string want = "lock_c" + std::to_string(c) + "_k" + std::to_string(k) + "_p" + std::to_string(p);
        EXPECT_EQ(table[3 * rows[k] + p], want) << "curl " << c << " colour " << k << " position " << p;
      }
  }
  // The two worked examples: colour 7, position 0, curl 1; colour 4, position 2, curl 0.
  EXPECT_EQ(locks["tables"][1][12], "lock_c1_k7_p0");
  // Row 5 holds colour 4, so the index is 3 * 5 + 2 = 17. These literals are worked out by hand
  // and so also check the formula in the loop.
  EXPECT_EQ(locks["tables"][0][17], "lock_c0_k4_p2");
  EXPECT_EQ(locks["colourRows"], json(std::vector<int>(rows, rows + 8)));

  // Style sprites swap onto the same renderer: same size and pivot as the locks.
  const auto& ref = M()["sprites"]["lock_c0_k0_p0"];
  const int h = ref["size"][1];
  EXPECT_GE(h, 140);
  EXPECT_LE(h, 165);
  for (const char* style : {"Straight", "Curl1", "Curl2"}) {
    ASSERT_EQ(locks["styles"][style].size(), 8U) << style;
    for (const auto& name : locks["styles"][style]) {
      // Must be an assert: the lookups below use operator[] on a const json, which may not be
      // given a missing key.
      ASSERT_TRUE(HasSprite(name)) << name;
      EXPECT_EQ(M()["sprites"][name.get<std::string>()]["size"], ref["size"]) << name;
      EXPECT_EQ(M()["sprites"][name.get<std::string>()]["pivot"], ref["pivot"]) << name;
    }
  }
  ASSERT_EQ(M()["palette"].size(), 8U);
}

TEST_F(GeneratedAssets, CharacterLayoutNamesRealSpritesAndSaneLocks) {
  ASSERT_TRUE(M()["characters"].contains("Emma"));
  for (const auto& [name, ch] : M()["characters"].items()) {
    SCOPED_TRACE(name);
    for (const auto& piece : ch["pieces"]) EXPECT_TRUE(HasSprite(piece["sprite"])) << piece["sprite"];
    ASSERT_EQ(ch["expressions"].size(), 4U);
    for (const auto& e : ch["expressions"]) EXPECT_TRUE(HasSprite(e)) << e;
    EXPECT_TRUE(HasSprite(ch["eyeBlink"]));
    for (const char* part : {"eyeWhite", "pupil", "eyelid", "lashLeft", "lashRight"})
      EXPECT_TRUE(HasSprite(ch["face"][part])) << part;
    for (int k = 0; k < 8; ++k) {
      // The manifest gives only a name prefix here; the colour number 0 to 7 completes it.
      EXPECT_TRUE(HasSprite(ch["backHair"].get<std::string>() + std::to_string(k)));
      EXPECT_TRUE(HasSprite(ch["hairCap"].get<std::string>() + std::to_string(k)));
    }
    ASSERT_GE(ch["hairLayout"].size(), 10U);
    for (const auto& l : ch["hairLayout"]) {
      EXPECT_GE(l["length"].get<double>(), 0.17);
      EXPECT_LE(l["length"].get<double>(), 1.6);
      // Colour, position and curl have the same ranges as the lock tables, 8 by 3 by 3, so each
      // lock can be looked up there.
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
    ASSERT_GE(b.size(), 44U);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(b, 20, 2), 1U);      // PCM
    EXPECT_EQ(Le(b, 22, 2), 1U);      // mono
    EXPECT_EQ(Le(b, 24, 4), 44100U);  // rate
    EXPECT_EQ(Le(b, 34, 2), 16U);     // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const uint32_t data = Le(b, 40, 4);
    // Samples start at byte 44 and must run to the end of the file, with no chunk after them.
    ASSERT_EQ(data, b.size() - 44);
    // Two bytes a sample at 44100 samples a second: 88200 data bytes are 1 s.
    EXPECT_NEAR(s["seconds"].get<double>(), data / 2.0 / 44100.0, 1e-3);
    int peak = 0;
    // The cast brings back the sign, so FE FF counts as -2 and not 65534. abs works on int, where
    // even -32768 has a positive counterpart.
    for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(Le(b, i, 2))));
    EXPECT_GT(peak, 1000);   // audible
    EXPECT_LT(peak, 32000);  // headroom, no clipping
  }
}

TEST(AssetGenerator, RejectsBadArgumentsAndUnwritableFolders) {
  EXPECT_EQ(RunGenerator(""), 2);
  EXPECT_EQ(RunGenerator("--out"), 2);
  EXPECT_EQ(RunGenerator("--bogus"), 2);
  // A regular file where the asset folder should be: a clear failure, not a crash.
  const fs::path blocker = fs::temp_directory_path() / ("salon_assets_blocker_" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the file exists before the
  // generator starts.
  std::ofstream(blocker) << "x";
  // Nothing can be created below a regular file, whatever the user's rights, so this also fails
  // when the tests run as root. Code 1 tells it from the usage errors above, which give 2.
  EXPECT_EQ(RunGenerator("--out \"" + (blocker / "sub").string() + "\""), 1);
  fs::remove(blocker);
}

}  // namespace
