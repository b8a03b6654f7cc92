/*
 * Checks the QA script from its text to its effects on a running engine. ParseScript turns the
 * text into commands or stops at the first bad line; a ScriptRunner then plays the commands
 * through a FrameDriver, asking its host for button centres and screenshots. A Probe component in
 * the engine records the presses and drags that arrive, and the frame count shows what each
 * command cost. The frame counts rest on 60 frames a second, and several expected values on a
 * screen half the reference size.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/SceneFile.h"
#include "script/ScriptPlayer.h"

using qa::ParseScript;
using K = qa::ScriptCommand::Kind;

// One script that must be refused. The line counts from 1 and includes comments and blank lines,
// and the message is a part of the expected error, not all of it.
struct BadLine {
  const char* name;
  const char* text;
  int line;
  const char* message;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadLine. Without
// it a failing case would print the struct's raw bytes; this prints the script quoted, with its
// newlines escaped.
void PrintTo(const BadLine& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.text)); }
class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptTest, StopsAtTheBadLineWithAClearMessage) {
  auto r = ParseScript(GetParam().text);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorLine, GetParam().line);
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
  EXPECT_EQ(r.error.rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0U) << r.error;
  EXPECT_TRUE(r.commands.empty());
}

// Besides the words of a line, the parser tracks whether the finger is down: move and release need
// an earlier press, and a second press needs a release between. "nan" has its own case because
// common number parsers accept it. Durations above 3600 seconds are refused, and the message
// repeats the number as it was written, such as 4e7.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(BadLine{"UnknownCommand", "wait 1\njump 3 4\n", 2, "unknown command \"jump\""},
                      BadLine{"WordForANumber", "press 10 ten\n", 1, "Y \"ten\" is not a number"},
                      BadLine{"MoveWithoutPress", "# start\n\nmove 1 2 3\n", 3, "move needs a held finger"},
                      BadLine{"ReleaseWithoutPress", "release\n", 1, "release without a press"},
                      BadLine{"PressTwice", "press 1 1\npress 2 2\n", 2, "already down"},
                      BadLine{"NegativeWait", "wait -1\n", 1, "0 or more"},
                      BadLine{"ShotOutsideTheOutputFolder", "shot ../x.png\n", 1, "plain file name"},
                      BadLine{"DumpIntoASubfolder", "dump a/b.json\n", 1, "plain file name"},
                      BadLine{"TapWithOneNumber", "tap 1\n", 1, "usage: tap X Y"},
                      BadLine{"WaitNotANumber", "wait nan\n", 1, "is not a number"},
                      BadLine{"WaitOfAHundredMillionSeconds", "wait 1\nwait 1e8\n", 2, "limit of 3600 seconds"},
                      BadLine{"WaitOfFortyMillionSeconds", "wait 4e7\n", 1, "wait of 4e7 seconds is longer"},
                      BadLine{"WaitOf1e30Seconds", "wait 1e30\n", 1, "limit of 3600 seconds"},
                      BadLine{"MoveOfABillionSeconds", "press 1 1\nmove 2 2 1e9\n", 2, "move of 1e9 seconds"}),
    [](const auto& p) { return std::string(p.param.name); });

// One word too few and one too many, for every command.
INSTANTIATE_TEST_SUITE_P(
    ArgumentCounts, BadScriptTest,
    ::testing::Values(BadLine{"WaitWithoutSeconds", "wait\n", 1, "usage: wait SECONDS"},
                      BadLine{"WaitWithTwoNumbers", "wait 1 2\n", 1, "usage: wait SECONDS"},
                      BadLine{"PressWithOneNumber", "press 1\n", 1, "usage: press X Y"},
                      BadLine{"PressWithThreeNumbers", "press 1 2 3\n", 1, "usage: press X Y"},
                      BadLine{"MoveWithoutSeconds", "press 1 1\nmove 2 2\n", 2, "usage: move X Y SECONDS"},
                      BadLine{"MoveWithFourNumbers", "press 1 1\nmove 2 2 1 1\n", 2, "usage: move X Y SECONDS"},
                      BadLine{"ReleaseWithAWord", "press 1 1\nrelease now\n", 2, "usage: release"},
                      BadLine{"TapWithThreeNumbers", "tap 1 2 3\n", 1, "usage: tap X Y"},
                      BadLine{"ClickWithoutAName", "click\n", 1, "usage: click NAME"},
                      BadLine{"ClickIfThereWithoutAName", "click?\n", 1, "usage: click? NAME"},
                      BadLine{"WaitforWithoutAName", "waitfor 2\n", 1, "usage: waitfor SECONDS NAME"},
                      BadLine{"WaitforWithANameForSeconds", "waitfor Go 2\n", 1, "seconds \"Go\" is not a number"},
                      BadLine{"WaitforOfADay", "waitfor 86400 Go\n", 1, "limit of 3600 seconds"},
                      BadLine{"ShotWithoutAFile", "shot\n", 1, "usage: shot FILE"},
                      BadLine{"ShotWithTwoFiles", "shot a.png b.png\n", 1, "usage: shot FILE"},
                      BadLine{"DumpWithoutAFile", "dump\n", 1, "usage: dump FILE"},
                      BadLine{"DumpWithTwoFiles", "dump a.json b.json\n", 1, "usage: dump FILE"},
                      BadLine{"MoveOfNegativeSeconds", "press 1 1\nmove 2 2 -0.5\n", 2, "0 or more"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScriptParseTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  auto r = ParseScript(
      "# wash\nwait 0.5\npress 960 540  # on the hair\nmove 1000 600 0.25\nrelease\n\ntap 5 6\n"
      "click Scissor\nshot cut.png\ndump cut.json\nclick Manage  options\nclick? Consent\nwaitfor 1.5 Do not consent");
  ASSERT_TRUE(r.ok) << r.error;
  // Has to be an ASSERT: the loop below indexes the expected table by the number of parsed
  // commands.
  ASSERT_EQ(r.commands.size(), 11U);
  // Fields a command does not use are expected to be zero or empty, so a value left over from
  // another line would show.
  struct Want {
    K kind;
    int line;
    float x, y, seconds;
    const char* arg;
  };
  const Want want[] = {{K::Wait, 2, 0, 0, 0.5F, ""},
                       {K::Press, 3, 960, 540, 0, ""},
                       {K::Move, 4, 1000, 600, 0.25F, ""},
                       {K::Release, 5, 0, 0, 0, ""},
                       {K::Tap, 7, 5, 6, 0, ""},
                       {K::Click, 8, 0, 0, 0, "Scissor"},
                       {K::Shot, 9, 0, 0, 0, "cut.png"},
                       {K::Dump, 10, 0, 0, 0, "cut.json"},
                       // A name is the rest of the line, its words one space apart.
                       {K::Click, 11, 0, 0, 0, "Manage options"},
                       {K::ClickIfThere, 12, 0, 0, 0, "Consent"},
                       {K::WaitFor, 13, 0, 0, 1.5F, "Do not consent"}};
  for (std::size_t i = 0; i < r.commands.size(); ++i) {
    SCOPED_TRACE("command " + std::to_string(i));
    const auto& c = r.commands[i];
    EXPECT_EQ(c.kind, want[i].kind);
    EXPECT_EQ(c.line, want[i].line);
    EXPECT_FLOAT_EQ(c.x, want[i].x);
    EXPECT_FLOAT_EQ(c.y, want[i].y);
    EXPECT_FLOAT_EQ(c.seconds, want[i].seconds);
    EXPECT_EQ(c.arg, want[i].arg);
  }
  // Zero is the lower bound that the negative cases above stop short of.
  EXPECT_TRUE(ParseScript("wait 0\npress 1 1\nmove 2 2 0\nrelease\n").ok) << "no time at all is allowed";
}

namespace {
// Stands in for the game: it knows two buttons by name and draws nothing. Built without an engine,
// it never reports "Late", since it has no frame count to go by.
class FakeHost : public qa::ScriptHost {
 public:
  explicit FakeHost(eng::Engine* engine = nullptr) : engine_(engine) {}
  int shots = 0;
  // Writes a placeholder text, not an image; the tests look only at which file was reported and
  // when.
  bool SaveShot(const std::string& path, std::string& /*error*/) override {
    ++shots;
    return eng::files::WriteAtomic(path, "png");
  }
  // An empty result means no such button now. The runner makes that an error for click, a skip for
  // click?, and a reason to keep waiting for waitfor. The centre is in screen pixels and is not
  // scaled as script coordinates are.
  std::optional<eng::Vec2> ButtonCenter(std::string_view name) override {
    if (name == "Go") return eng::Vec2{100, 50};
    // A button that comes up in frame 10 (a dialog the SDK puts up a moment later).
    if (name == "Late" && engine_ != nullptr && engine_->time().frameCount >= 10) return eng::Vec2{10, 10};
    return std::nullopt;
  }
  // Not owned, and may be null.
  eng::Engine* engine_;
  // Adds a field of the host's own to each object's entry in a dump.
  void DescribeObject(const eng::GameObject& /*go*/, nlohmann::json& e) override { e["sprite"] = "s"; }
};

// Sees the script only through the engine's input, as a game component would.
struct Probe : eng::Component {
  float x = 0;  // furthest x the held finger reached
  std::vector<eng::Vec2> presses;
  void Update() override {
    // Button-down holds for one frame, so each press adds one entry however long the finger stays
    // down.
    if (eng::Input::GetMouseButtonDown(0)) presses.push_back(eng::Input::mousePosition());
    if (eng::Input::GetMouseButton(0)) x = std::max(x, eng::Input::mousePosition().x);
  }
  // The dump, the saved scene and the loading of it all go through this, so x survives a save
  // while presses is not written at all.
  void Inspect(eng::Inspector& out) override { out("x", x); }
};
}  // namespace

TEST(ScriptRunTest, PlaysPointerCommandsScaledToTheScreenAndWritesFiles) {
  eng::Debug::SetEchoToStderr(false);
  // Script coordinates are in a 1920 by 1080 space, so on this screen each one is halved: "press
  // 200 100" lands at (100, 50).
  eng::EngineConfig cfg;
  cfg.screenWidth = 960;  // half the reference size
  cfg.screenHeight = 540;
  eng::Engine engine(cfg);
  eng::FrameDriver driver(engine);
  auto& probe = engine.CreateObject("probe").AddComponent<Probe>();
  std::string out = eng::files::MakeTempDir("script_run");
  FakeHost host;
  qa::ScriptRunner runner(driver, host, out);
  auto script = ParseScript("press 200 100\nmove 400 100 0.5\nrelease\nclick Go\nshot a.png\ndump d.json\nwait 1\n");
  ASSERT_TRUE(script.ok);
  std::vector<std::pair<std::string, std::uint64_t>> reported;  // file, frame it was reported in
  // The frame is noted inside the callback, which is what tells a report made at once from one
  // made when the script ends.
  runner.onWritten = [&](const std::string& f) { reported.emplace_back(f, engine.time().frameCount); };
  ASSERT_TRUE(runner.Run(script.commands)) << runner.error();
  ASSERT_EQ(reported.size(), 2U);
  EXPECT_EQ(reported[0].first, eng::files::Join(out, "a.png"));
  // One frame for the press, 30 for the half-second move, one for the release and two for the
  // click make 34. The shot itself takes none.
  EXPECT_EQ(reported[0].second, 1U + 30 + 1 + 2) << "as it is written, not at the end";
  ASSERT_EQ(probe.presses.size(), 2U);
  EXPECT_EQ(probe.presses[0], (eng::Vec2{100, 50}));
  EXPECT_EQ(probe.presses[1], (eng::Vec2{100, 50})) << "click presses the button's centre";
  EXPECT_EQ(runner.written().size(), 2U);
  // The shot and the dump add no frames; the final one-second wait adds 60, for 94 in all.
  EXPECT_EQ(engine.time().frameCount, 1U + 30 + 1 + 2 + 60);

  auto dump = nlohmann::json::parse(*eng::files::ReadAll(eng::files::Join(out, "d.json")));
  const auto& obj = dump["objects"][0];
  EXPECT_EQ(obj["path"], "probe");
  EXPECT_EQ(obj["sprite"], "s");
  // The drag ends at script x 400, which is 200 on this screen. The later click at x 100 leaves
  // the maximum alone.
  EXPECT_FLOAT_EQ(obj["components"]["Probe"]["x"].get<float>(), 200.0F);

  // "save" writes the live scene as a scene file: read back, it has the state the run reached.
  ASSERT_TRUE(runner.Run(ParseScript("save s.json\n").commands)) << runner.error();
  // The loader makes components from the type names in the file, so Probe must be registered
  // before the load below.
  eng::ComponentTypes::Add<Probe>();
  eng::Engine again(cfg);
  eng::SceneLoad load =
      eng::scenefile::Load(again, nlohmann::json::parse(*eng::files::ReadAll(eng::files::Join(out, "s.json"))), {});
  EXPECT_TRUE(load.issues.empty());
  ASSERT_NE(load.Find("probe"), nullptr);
  EXPECT_FLOAT_EQ(load.Find("probe")->GetComponent<Probe>()->x, 200.0F);
  EXPECT_FALSE(ParseScript("save ../s.json\n").ok);

  // The runner is used again after two good runs; a failing command still reports its own line in
  // the new script.
  auto bad = ParseScript("click Nowhere\n");
  EXPECT_FALSE(runner.Run(bad.commands));
  EXPECT_EQ(runner.error(), "line 1: no active button named \"Nowhere\"");
  std::filesystem::remove_all(out);
}

// The steps only a first run has: waiting for a dialog that may come, clicking it if it
// did. Neither fails when it never comes; the dump names the scene.
TEST(ScriptRunTest, WaitforStopsWhenTheButtonIsThereAndClickIfThereSkipsAMissingOne) {
  eng::Debug::SetEchoToStderr(false);
  eng::Engine engine;
  // The probe is made by the scene itself, so loading the scene is what creates it. As the first
  // scene registered it has build index 0, which the dump repeats.
  engine.RegisterScene("Selection", [](eng::Engine& e) { e.CreateObject("probe").AddComponent<Probe>(); });
  engine.LoadSceneNow("Selection");
  eng::FrameDriver driver(engine);
  auto& probe = *engine.FindObjectOfType<Probe>();
  std::string out = eng::files::MakeTempDir("script_run");
  FakeHost host(&engine);
  qa::ScriptRunner runner(driver, host, out);
  auto script = ParseScript("waitfor 5 Late\nclick? Late\nwaitfor 0.5 Never\nclick? Never\ndump d.json\n");
  ASSERT_TRUE(script.ok) << script.error;
  ASSERT_TRUE(runner.Run(script.commands)) << runner.error();
  EXPECT_EQ(probe.presses, (std::vector<eng::Vec2>{{10, 10}})) << "the late button clicked once it was there";
  EXPECT_EQ(runner.skipped(), (std::vector<int>{4}));
  // The click on "Late" takes two frames and the half second of waiting 30, so the run ends at
  // frame 42. The skipped click and the dump take none.
  EXPECT_EQ(engine.time().frameCount, 10U + 2 + 30) << "waited for Late until frame 10, for Never its half second";
  auto dump = nlohmann::json::parse(*eng::files::ReadAll(eng::files::Join(out, "d.json")));
  EXPECT_EQ(dump["scene"], "Selection");
  EXPECT_EQ(dump["buildIndex"], 0);
  std::filesystem::remove_all(out);
}

// A browser's main loop returns between frames: the same script played a frame at a
// time (Start, then Advance once a frame) plays as it does in one go, and every call
// that says the script goes on has run exactly one frame.
TEST(ScriptRunTest, PlayedAFrameAtATimeItPlaysAsInOneGo) {
  eng::Debug::SetEchoToStderr(false);
  // Mixes commands that take frames with ones that take none, such as the skipped click, the shot,
  // the dump and "wait 0". The frameless ones must not end a call to Advance by themselves. "Late"
  // is already up when it is waited for, as the first wait and the move alone run 21 frames.
  const auto script = ParseScript(
      "wait 0.1\npress 200 100\nmove 400 100 0.25\nrelease\ntap 10 20\nclick Go\nclick? Never\n"
      "waitfor 1 Late\nclick Late\nshot a.png\nwait 0\ndump d.json\nwait 0.05\n");
  ASSERT_TRUE(script.ok) << script.error;
  // Holds copies, because the engine and the probe of a run are gone when play returns.
  struct Played {
    std::vector<eng::Vec2> presses;
    float x = 0;
    std::uint64_t frames = 0;
    std::vector<int> skipped;
    std::vector<std::pair<std::string, std::uint64_t>> written;  // file name, frame
  };
  // Each run gets its own engine, probe, host and folder, so the two can differ only in how the
  // runner is driven.
  auto play = [&](bool aFrameAtATime) {
    eng::EngineConfig cfg;
    cfg.screenWidth = 960;
    cfg.screenHeight = 540;
    eng::Engine engine(cfg);
    eng::FrameDriver driver(engine);
    auto& probe = engine.CreateObject("probe").AddComponent<Probe>();
    eng::files::TempFolder out("script_steps");
    FakeHost host(&engine);
    qa::ScriptRunner runner(driver, host, out.path());
    Played p;
    runner.onWritten = [&](const std::string& f) {
      // Only the file name is kept: the two runs write to different temporary folders, so full
      // paths would never match.
      p.written.emplace_back(std::filesystem::path(f).filename().string(), engine.time().frameCount);
    };
    if (aFrameAtATime) {
      runner.Start(script.commands);
      for (bool more = true; more;) {
        const std::uint64_t before = engine.time().frameCount;
        // True means the script goes on and a frame was run. The last call returns false and may
        // have run a frame or none, hence the looser check on every call and the exact one only
        // when there is more.
        more = runner.Advance();
        const std::uint64_t ran = engine.time().frameCount - before;
        EXPECT_LE(ran, 1U);
        if (more) {
          EXPECT_EQ(ran, 1U) << "a call that goes on has run its frame";
        }
      }
      EXPECT_TRUE(runner.finished());
      EXPECT_FALSE(runner.Advance()) << "an ended script stays ended";
    } else {
      EXPECT_TRUE(runner.Run(script.commands));
    }
    EXPECT_EQ(runner.error(), "");
    p.presses = probe.presses;
    p.x = probe.x;
    p.frames = engine.time().frameCount;
    p.skipped = runner.skipped();
    return p;
  };
  const Played whole = play(false);
  const Played steps = play(true);
  EXPECT_EQ(steps.presses, whole.presses);
  EXPECT_FLOAT_EQ(steps.x, whole.x);
  EXPECT_EQ(steps.frames, whole.frames);
  EXPECT_EQ(steps.skipped, whole.skipped);
  EXPECT_EQ(steps.written, whole.written);
  // Guards the comparisons above, which two runs that did nothing would also pass. "click? Never"
  // adds no press.
  EXPECT_EQ(whole.presses.size(), 4U) << "press, tap, click Go, click Late";

  // A bad step ends it too, with its line.
  eng::Engine engine;
  eng::FrameDriver driver(engine);
  FakeHost host;
  eng::files::TempFolder out("script_steps");
  qa::ScriptRunner runner(driver, host, out.path());
  runner.Start(ParseScript("wait 0.05\nclick Nowhere\nwait 1\n").commands);
  int calls = 0;
  while (runner.Advance()) ++calls;
  // At 60 frames a second 0.05 seconds is three frames, so three calls return true and the fourth
  // returns false.
  EXPECT_EQ(calls, 3) << "the wait's three frames; the next call fails at the click, with no frame";
  EXPECT_EQ(runner.error(), "line 2: no active button named \"Nowhere\"");
  // Still 3, so the one-second wait after the bad click was never played; it would have brought
  // the count to 63.
  EXPECT_EQ(engine.time().frameCount, 3U);
}
