// Crash consistency of the game's saves: the key-value store and the photo's atomic
// file write, killed at random points (the kill loop), on a full disk and in a
// read-only data folder. The kill loop runs 100 kills here; the full run is
//   SALON_KILL_LOOP_KILLS=1000 build/tests/engine/engine_test --gtest_filter='KillLoop.*'
// (SALON_KILL_LOOP_SEED picks the kill times).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "tests/engine/KillLoopStates.h"

extern char** environ;

namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

class SaveFolder : public ::testing::Test {
 protected:
  SaveFolder() { eng::Debug::SetEchoToStderr(false); }
  ~SaveFolder() override {
    ::chmod(dir.c_str(), 0755);
    std::filesystem::remove_all(dir);
  }
  std::string dir = eng::files::MakeTempDir("save_folder");
  std::string store = eng::files::Join(dir, "prefs.json");
  std::string photo = eng::files::Join(dir, "photo.png");
  eng::LogCapture log;

  // State k of both files on disk.
  void Write(int k) {
    eng::KeyValueStore s(store);
    kill_loop::FillStore(s, k);
    ASSERT_TRUE(s.Save());
    ASSERT_TRUE(eng::files::WriteAtomic(photo, kill_loop::PhotoBytes(k)));
  }
  // The state the store on disk holds, or -1 when it is not exactly one state written.
  [[nodiscard]] int StoreState() const {
    eng::KeyValueStore s(store);
    const int k = s.GetInt("gen", -1);
    return k >= 0 && s.Serialize() == kill_loop::StoreText(k) ? k : -1;
  }
  [[nodiscard]] bool PhotoIs(int k) const { return eng::files::ReadAll(photo) == kill_loop::PhotoBytes(k); }
};

// --- The kill loop --------------------------------------------------------------------

class KillLoop : public SaveFolder {};

// What one child printed before it was killed: the states surely written.
struct Reported {
  int store = -1;
  int photo = -1;
};

// Reads the child's output until `until` has arrived (or, when empty, until the pipe
// closes); false when the pipe closed first.
bool ReadOutput(int fd, std::string& text, std::string_view until = {}) {
  char buf[4096];
  while (until.empty() || text.find(until) == std::string::npos) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return until.empty();
    text.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

Reported ParseReports(const std::string& text) {
  Reported r;
  std::size_t pos = 0;
  for (std::size_t nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1) {
    const std::string line = text.substr(pos, nl - pos);  // a line cut by the kill has no '\n'
    if (line.rfind("store ", 0) == 0) r.store = std::atoi(line.c_str() + 6);
    if (line.rfind("photo ", 0) == 0) r.photo = std::atoi(line.c_str() + 6);
  }
  return r;
}

TEST_F(KillLoop, EveryLoadAfterAKillIsOneOfTheStatesWritten) {
  const int kills = EnvInt("SALON_KILL_LOOP_KILLS", 100);
  std::mt19937 rng(static_cast<std::mt19937::result_type>(EnvInt("SALON_KILL_LOOP_SEED", 15)));
  // Kill times from the moment the child starts writing: a few of its writes long.
  std::uniform_int_distribution<int> delayUs(0, 25000);
  Write(0);
  int storeState = 0;  // verified on disk before each child
  int photoState = 0;
  int insideWrite = 0;
  int storeMatched = 0;
  int photoMatched = 0;
  for (int i = 0; i < kills; ++i) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exe = SALON_STORE_WRITER;
    char* argv[] = {exe.data(), dir.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    const bool ready = ReadOutput(out[0], output, "ready\n");
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ReadOutput(out[0], output);
    ::close(out[0]);
    ASSERT_TRUE(ready && WIFSIGNALED(status))
        << "kill " << i << ": the writer stopped by itself (status " << status << "): " << output;
    const Reported r = ParseReports(output);
    if (eng::files::Exists(store + ".tmp") || eng::files::Exists(photo + ".tmp")) ++insideWrite;

    // The child started from the store's state on disk: it writes store s+1, photo s+1,
    // store s+2, ... One write may have been in flight when it died.
    const int storeBase = r.store >= 0 ? r.store : storeState;
    const int photoBase = r.photo >= 0 ? r.photo : photoState;
    const int photoInFlight = r.photo >= 0 ? r.photo + 1 : storeState + 1;
    const int s = StoreState();
    ASSERT_TRUE(s == storeBase || s == storeBase + 1)
        << "kill " << i << ": the store is not a state written (read " << s << ", expected " << storeBase << " or "
        << storeBase + 1 << ")";
    ASSERT_TRUE(PhotoIs(photoBase) || PhotoIs(photoInFlight))
        << "kill " << i << ": the photo is neither state " << photoBase << " nor " << photoInFlight;
    ASSERT_FALSE(eng::files::Exists(store + ".corrupt")) << "kill " << i;
    ++storeMatched;
    ++photoMatched;
    storeState = s;
    photoState = PhotoIs(photoBase) ? photoBase : photoInFlight;
  }
  EXPECT_GT(storeState, 0) << "the writer never got a save done";
  EXPECT_GT(insideWrite, 0) << "no kill landed inside a write";
  std::printf(
      "kill loop: %d kills (%d inside a write); the store reached state %d, the photo state %d; "
      "every load matched a written state (store %d of %d, photo %d of %d)\n",
      kills, insideWrite, storeState, photoState, storeMatched, kills, photoMatched, kills);
  RecordProperty("kills", kills);
  RecordProperty("insideWrite", insideWrite);
}

// --- A full disk and a read-only folder -------------------------------------------------

// The process may write files of at most `bytes` while alive: what a full disk looks
// like to the game (EFBIG instead of ENOSPC; SIGXFSZ ignored so the write just fails).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};

// Saves the store every frame, as a game that keeps playing would.
class SaveEveryFrame : public eng::Component {
 public:
  int frames = 0;
  int failed = 0;
  void Update() override {
    eng::PlayerPrefs::SetInt("frames", ++frames);
    if (!eng::PlayerPrefs::Save()) ++failed;
  }
};

TEST_F(SaveFolder, AFullDiskLogsTheErrorKeepsThePreviousFilesAndTheGameGoesOn) {
  Write(1);
  eng::EngineConfig config;
  config.dataPath = dir;
  eng::Engine engine(config);
  eng::FrameDriver driver(engine);
  auto& saver = engine.CreateObject("Saver").AddComponent<SaveEveryFrame>();
  kill_loop::FillStore(engine.prefs(), 2);
  {
    FileSizeLimit full(rlim_t{16} * 1024);  // less than either file
    driver.Step(5);
    EXPECT_EQ(saver.frames, 5) << "the frames go on";
    EXPECT_EQ(saver.failed, 5);
    std::string error;
    EXPECT_FALSE(eng::files::WriteAtomic(photo, kill_loop::PhotoBytes(2), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  }
  EXPECT_EQ(log.Count("Could not save preferences"), 5);
  EXPECT_EQ(StoreState(), 1) << "the previous store is intact";
  EXPECT_TRUE(PhotoIs(1)) << "the previous photo is intact";
  EXPECT_FALSE(eng::files::Exists(store + ".tmp"));
  EXPECT_FALSE(eng::files::Exists(photo + ".tmp"));
  EXPECT_EQ(engine.prefs().GetInt("gen"), 2) << "the game keeps what it set";
  driver.Step();  // room again: the next save writes everything
  EXPECT_EQ(eng::KeyValueStore(store).GetInt("frames"), 6);
  EXPECT_EQ(eng::KeyValueStore(store).GetInt("gen"), 2);
}

// A read-only data folder. Root ignores folder permissions, so the game's part runs in a
// child process that gives root up first; it reports what it saw in its exit code.
TEST_F(SaveFolder, AReadOnlyFolderLogsTheErrorKeepsThePreviousFilesAndTheGameGoesOn) {
  Write(1);
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(77);
    eng::LogCapture childLog;
    int bad = 0;
    {
      eng::EngineConfig config;
      config.dataPath = dir;
      eng::Engine engine(config);
      eng::FrameDriver driver(engine);
      auto& saver = engine.CreateObject("Saver").AddComponent<SaveEveryFrame>();
      if (engine.prefs().GetInt("gen") != 1) bad |= 1;  // the previous store still loads
      kill_loop::FillStore(engine.prefs(), 2);
      driver.Step(5);
      if (saver.frames != 5) bad |= 2;
      if (saver.failed != 5) bad |= 4;
      if (eng::files::WriteAtomic(photo, kill_loop::PhotoBytes(2))) bad |= 8;
      if (engine.prefs().GetInt("gen") != 2) bad |= 16;
    }
    if (childLog.Count("Could not save preferences") < 5) bad |= 32;
    _exit(bad);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::chmod(dir.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 old store unread, 2 frames stopped, 4 saves not failing, "
                                       "8 photo written, 16 values lost, 32 no error logged";
  EXPECT_EQ(StoreState(), 1) << "the previous store is intact";
  EXPECT_TRUE(PhotoIs(1)) << "the previous photo is intact";
}

}  // namespace
