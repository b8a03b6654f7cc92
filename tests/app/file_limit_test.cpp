// The salon executable under a file-size limit (RLIMIT_FSIZE), as a shell's `ulimit -f`
// or a service manager sets one: the photo that does not fit is a full disk to the game,
// which says so and keeps the previous photo and album, and plays on. The limit and the
// kernel's default for SIGXFSZ (which ends a process that writes past it) are set in
// the child here, so the test sees what the game itself does about the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/render/Texture.h"

extern char** environ;

namespace {

struct GameRun {
  int status = 0;
  std::string output;  // standard output and error
};

// Runs the game with `args` under a file-size limit of `limitBytes`, SIGXFSZ at the
// kernel's default whatever this process was given.
GameRun RunGame(const std::vector<std::string>& args, rlim_t limitBytes) {
  std::vector<std::string> argStore = {SALON_EXE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argStore.size() + 1);
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) {
      envStore.emplace_back(*e);
    }
  }
  std::vector<char*> envp;
  envp.reserve(envStore.size() + 1);
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  GameRun run;
  int out[2];
  if (::pipe(out) != 0) {
    ADD_FAILURE() << "no pipe: " << std::strerror(errno);
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec. The pipe is no file: the
    // limit does not apply to what the game prints.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGXFSZ, &dfl, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGXFSZ);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limitBytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ::close(out[1]);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  while (::waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
  }
  return run;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// A small photo of one colour, as the earlier photo or album entry.
std::string SmallPhoto(eng::Color32 c) {
  eng::Texture t(64, 36, eng::TextureFormat::RGB24);
  t.Fill(c);
  return t.EncodeToPNG();
}

struct LimitCase {
  const char* name;
  bool earlierPhoto;  // a photo from an earlier run is on disk, with its album entry
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FileSizeLimit : public ::testing::TestWithParam<LimitCase> {
 protected:
  eng::files::TempFolder work{"file_limit"};
};

// The level to its photo: seven stage arrows, the photo button, the sequence's seconds.
constexpr const char* kPhotoScript =
    "wait 0.5\n"
    "click NextArrow\nwait 0.8\nclick NextArrow\nwait 0.8\nclick NextArrow\nwait 0.8\nclick NextArrow\nwait 0.8\n"
    "click NextArrow\nwait 0.8\nclick NextArrow\nwait 0.8\nclick NextArrow\nwait 0.8\n"
    "click PhotoBtn\nwait 3\n";

TEST_P(FileSizeLimit, APhotoPastTheLimitIsAFullDiskTheEarlierPhotoIsKeptAndTheGamePlaysOn) {
  const LimitCase& c = GetParam();
  const std::string data = eng::files::Join(work.path(), "data");
  const std::string photo = data + "/Orvanta/TempImages_pic.png";
  const std::string entry = data + "/Orvanta/Album/Photo_1.png";
  const std::string script = eng::files::Join(work.path(), "photo.txt");
  ASSERT_TRUE(eng::files::WriteAtomic(script, kPhotoScript));
  const std::string earlier = SmallPhoto({200, 40, 90, 255});
  if (c.earlierPhoto) {
    ASSERT_TRUE(eng::files::WriteAtomic(photo, earlier));
    ASSERT_TRUE(eng::files::WriteAtomic(entry, earlier));
  }

  // 64 KiB: room for the game's small files, not for a 1920 x 1080 photo (about 360 KB).
  const GameRun run = RunGame({"--headless", "--scene", "Salon_Emma", "--script", script, "--out",
                               eng::files::Join(work.path(), "out"), "--data", data},
                              rlim_t{64} * 1024);
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << Describe(run.status) << "; the game said:\n"
                                                                     << run.output;
  EXPECT_NE(run.output.find("cannot save the photo to '" + photo + "': cannot write " + photo +
                            ".tmp: no room left for the file, as on a full disk"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the previous photo is kept"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the scene now: Salon_Emma"), std::string::npos) << "the script played to its end";
  if (c.earlierPhoto) {
    EXPECT_EQ(eng::files::ReadAll(photo), earlier) << "the earlier photo is intact";
    EXPECT_EQ(eng::files::ReadAll(entry), earlier) << "the album's entry is intact";
  } else {
    EXPECT_FALSE(eng::files::Exists(photo));
    EXPECT_FALSE(eng::files::Exists(entry));
  }
  EXPECT_FALSE(eng::files::Exists(photo + ".tmp")) << "no half-written photo left behind";
  EXPECT_FALSE(eng::files::Exists(data + "/Orvanta/Album/Photo_2.png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSizeLimit,
                         ::testing::Values(LimitCase{"FirstPhoto", false}, LimitCase{"EarlierPhotoOnDisk", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
