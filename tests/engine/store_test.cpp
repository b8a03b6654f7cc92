#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "tests/FuzzInput.h"

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { eng::Debug::SetEchoToStderr(false); }
  ~StoreTest() override { std::filesystem::remove_all(dir); }
  // Stays above file, which is built from it: members are initialised in declaration order.
  std::string dir = eng::files::MakeTempDir("store_test");
  std::string file = eng::files::Join(dir, "prefs.json");
  eng::LogCapture log;
};

TEST_F(StoreTest, ValuesSurviveASaveAndTypesStayApart) {
  {
    eng::KeyValueStore s(file);
    s.SetInt("PrivacyPolicy", 1);
    s.SetFloat("volume", 0.25F);
    s.SetString("RemoteValues", "{\"a\":\"b\\\"\"}");
    ASSERT_TRUE(s.Save());
  }
  eng::KeyValueStore s(file);
  EXPECT_EQ(s.GetInt("PrivacyPolicy"), 1);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25F);
  EXPECT_EQ(s.GetString("RemoteValues"), "{\"a\":\"b\\\"\"}");
  EXPECT_EQ(s.GetInt("volume", -3), -3) << "a float key is not an int";
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  s.DeleteKey("PrivacyPolicy");
  EXPECT_FALSE(s.HasKey("PrivacyPolicy"));
}

// A text that is not UTF-8 (from an SDK, a damaged file) is saved with replacement
// characters instead of stopping the save.
TEST_F(StoreTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  eng::KeyValueStore s(file);
  s.SetString("name",
              "Mi\xff"
              "a");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(eng::KeyValueStore(file).GetString("name"), "Mi\uFFFDa");
}

namespace eng::files {
const char* Name(FailPoint p) {
  switch (p) {
    case FailPoint::None:
      return "None";
    case FailPoint::Open:
      return "Open";
    case FailPoint::Write:
      return "Write";
    case FailPoint::Flush:
      return "Flush";
    case FailPoint::Rename:
      return "Rename";
  }
  return "?";
}
void PrintTo(FailPoint p, std::ostream* os) { *os << Name(p); }
}  // namespace eng::files

class FailedSaveTest : public StoreTest, public ::testing::WithParamInterface<eng::files::FailPoint> {};

TEST_P(FailedSaveTest, KeepsThePreviousContents) {
  eng::KeyValueStore s(file);
  s.SetInt("IsRated", 1);
  ASSERT_TRUE(s.Save());
  s.SetInt("IsRated", 0);
  s.SetString("extra", std::string(100000, 'x'));
  // The injected failure is used up by the next save, so the last save of this test succeeds
  // without a reset.
  eng::files::InjectWriteFailure(GetParam());
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains("Could not save preferences"));
  EXPECT_TRUE(s.dirty()) << "unsaved changes are kept for the next save";

  eng::KeyValueStore reread(file);
  EXPECT_EQ(reread.GetInt("IsRated"), 1);
  EXPECT_FALSE(reread.HasKey("extra"));
  EXPECT_FALSE(eng::files::Exists(file + ".tmp"));

  EXPECT_TRUE(s.Save());  // the next save goes through
  // The default of 5 tells a stored 0 from a missing key.
  EXPECT_EQ(eng::KeyValueStore(file).GetInt("IsRated", 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedSaveTest,
                         ::testing::Values(eng::files::FailPoint::Open, eng::files::FailPoint::Write,
                                           eng::files::FailPoint::Flush, eng::files::FailPoint::Rename),
                         [](const auto& p) { return std::string(eng::files::Name(p.param)); });

// The web build writes its data folder through to the browser's storage when told a file
// was replaced: every save that replaced its file is told, with its path; one that failed
// (and left the old contents) is not.
TEST(WriteObserver, HearsEveryReplacedFileAndNoFailedWrite) {
  eng::files::TempFolder dir("observer");
  std::vector<std::string> heard;
  eng::files::SetWriteObserver([&](const std::string& path) { heard.push_back(path); });
  const std::string a = dir.path() + "/a.json";
  const std::string b = dir.path() + "/sub/b.json";
  EXPECT_TRUE(eng::files::WriteAtomic(a, "1"));
  EXPECT_TRUE(eng::files::WriteAtomic(b, "2"));
  eng::files::InjectWriteFailure(eng::files::FailPoint::Rename);
  EXPECT_FALSE(eng::files::WriteAtomic(a, "3"));
  eng::files::SetWriteObserver({});
  EXPECT_TRUE(eng::files::WriteAtomic(a, "4"));
  EXPECT_EQ(heard, (std::vector<std::string>{a, b}));
}

TEST_F(StoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  ASSERT_TRUE(eng::files::WriteAtomic(file, "{\"ints\": {\"a\": 1"));
  eng::KeyValueStore s(file);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(log.Count("is unreadable"), 1);
  EXPECT_TRUE(eng::files::Exists(file + ".corrupt.1"));
  s.SetInt("a", 2);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(eng::KeyValueStore(file).GetInt("a"), 2);
}

// Each corruption keeps its own copy, so the earlier evidence stays; the newest five.
TEST_F(StoreTest, EachCorruptFileIsKeptAsideUnderItsOwnNumberUpToFive) {
  for (int i = 1; i <= 7; ++i) {
    ASSERT_TRUE(eng::files::WriteAtomic(file, "{broken " + std::to_string(i)));
    eng::KeyValueStore s(file);
    EXPECT_TRUE(log.Contains("kept it as " + file + ".corrupt." + std::to_string(i)));
  }
  for (int i = 1; i <= 2; ++i) EXPECT_FALSE(eng::files::Exists(file + ".corrupt." + std::to_string(i))) << i;
  for (int i = 3; i <= 7; ++i) {
    EXPECT_EQ(eng::files::ReadAll(file + ".corrupt." + std::to_string(i)), "{broken " + std::to_string(i)) << i;
  }
}

TEST_F(StoreTest, WrongShapeIsTreatedAsCorrupt) {
  // This one is valid JSON, but a text stands where an int belongs.
  ASSERT_TRUE(eng::files::WriteAtomic(file, "{\"ints\": {\"a\": \"text\"}}"));
  eng::KeyValueStore s(file);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(log.Count("is unreadable"), 1);
}

TEST_F(StoreTest, AFolderForTheDataIsMadeAndProbedForWriting) {
  std::string why;
  const std::string fresh = eng::files::Join(dir, "a/b");
  EXPECT_TRUE(eng::files::WritableFolder(fresh, &why)) << why;
  EXPECT_TRUE(std::filesystem::is_directory(fresh));
  EXPECT_TRUE(std::filesystem::is_empty(fresh)) << "the probe file is gone";
  ASSERT_TRUE(eng::files::WriteAtomic(file, "{}"));
  EXPECT_FALSE(eng::files::WritableFolder(file, &why));
  EXPECT_EQ(why, "it is a file, not a folder");
  EXPECT_FALSE(eng::files::WritableFolder(eng::files::Join(file, "sub"), &why));
  EXPECT_NE(why.find("cannot be made"), std::string::npos) << why;
}

// Found by the fuzzer (fuzz/regressions/key_value_store): a number outside its type's
// range was converted regardless (undefined for an int; a float became infinity, which
// saved as null and made the next load throw the whole store away). Now it is as
// corrupt as a wrong type, and what the store saves next reads back.
TEST_F(StoreTest, ANumberOutsideItsTypesRangeIsCorrupt) {
  for (const char* input : {"int_out_of_range.json", "float_out_of_range.json"}) {
    log.Clear();
    std::filesystem::remove(file + ".corrupt.1");
    ASSERT_TRUE(eng::files::WriteAtomic(file, FuzzInput("key_value_store", input)));
    eng::KeyValueStore s(file);
    EXPECT_FALSE(s.HasKey("a")) << input;
    EXPECT_EQ(log.Count("is unreadable"), 1) << input;
    EXPECT_TRUE(log.Contains("\"a\" is not a")) << input;
    EXPECT_TRUE(eng::files::Exists(file + ".corrupt.1")) << input;
    s.SetInt("b", 2);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(eng::KeyValueStore(file).GetInt("b"), 2) << input;
  }
}

TEST_F(StoreTest, ANonFiniteFloatIsRefusedSoTheFileStaysReadable) {
  eng::KeyValueStore s(file);
  s.SetFloat("volume", 0.5F);
  s.SetFloat("volume", std::numeric_limits<float>::infinity());
  s.SetFloat("gain", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.Count("is not a finite number"), 2);
  ASSERT_TRUE(s.Save());
  eng::KeyValueStore reread(file);
  EXPECT_FLOAT_EQ(reread.GetFloat("volume"), 0.5F);
  EXPECT_FALSE(reread.HasKey("gain"));
  EXPECT_EQ(log.Count("is unreadable"), 0);
}
