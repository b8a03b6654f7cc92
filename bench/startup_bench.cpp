// How fast the game comes up and how much memory a run holds, measured on the game
// itself (build/app/salon) spawned as a child process on a fresh data folder each time.
//   BM_ColdStartFirstFrame/headless  from the spawn to the first presented frame of the
//                                    splash, `salon --splash --headless`
//   BM_ColdStartFirstFrame/window    the same in a window, on an Xvfb display of the
//                                    benchmark's own (skipped without Xvfb), with the
//                                    renderer the game picks (on Xvfb: Mesa's OpenGL
//                                    in software), each run paired with one of the bare
//                                    SDL program (bench/bare_first_frame.cpp: a window, a
//                                    renderer, one cleared frame), the two spawned in
//                                    turn so that both see the same machine
//   BM_ColdStartFirstFrame/window_software  the window with SDL's software renderer
//                                    (SALON_RENDERER=software, the bare program's too);
//                                    on Xvfb it is no faster, as SDL still brings up Mesa
//                                    for the window's surface
//   BM_ColdStartPeakMemory           the peak resident memory of a whole headless splash
//                                    run (policy, consent, ad start-up: about 12 s)
//   BM_FlowPeakMemory                the peak resident memory of the game's bundled flow,
//                                    `salon` without a display: splash, policy, consent,
//                                    the selection, an unlock, a level through all its
//                                    stages, the photo and back (about 75 s), with its
//                                    screenshots, at 1920 x 1080 and at 1280 x 720
// The game reports its first frame through SALON_FIRST_FRAME (app/FirstFrame.h) and
// stops there. Counters: first_frame_ms (the mean, also the reported time),
// first_frame_max_ms, first_run_ms (the first spawn of the run; the page cache may
// hold the game's files already: dropping it needs root and is not done),
// peak_rss_MB (the largest over the runs: at the first frame, or of the whole run);
// beside the bare program: median_first_frame_ms (the game's median), and
// bare_first_frame_ms (the bare program's median) and bare_peak_rss_MB, its figures over
// the same pairs (bench/aims.txt holds the game's over the bare program's).
// The aims are in bench/aims.txt. Printed, never judged.
// SALON_MEMORY_LOG=1 on a flow run prints where the memory is after each screenshot.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Files.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

#ifndef SALON_GAME_EXE
#define SALON_GAME_EXE "app/salon"
#endif
#ifndef SALON_BARE_EXE
#define SALON_BARE_EXE "bench/bare_first_frame"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kChildLimit = std::chrono::seconds(60);
constexpr auto kFlowLimit = std::chrono::seconds(240);  // the flow plays in real time

// The parent's environment with `set` (NAME=value) replacing or adding entries and
// the names in `unset` left out.
std::vector<std::string> Environment(const std::vector<std::string>& set, const std::vector<std::string>& unset) {
  std::vector<std::string> out;
  auto named = [](const std::string& entry, const std::string& name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
  };
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool drop = false;
    for (const auto& s : set) drop = drop || named(entry, s.substr(0, s.find('=')));
    for (const auto& u : unset) drop = drop || named(entry, u);
    if (!drop) out.push_back(std::move(entry));
  }
  out.insert(out.end(), set.begin(), set.end());
  return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

struct ChildRun {
  std::string error;          // empty when the run ended with 0 and said what was asked
  double firstFrameMs = 0.0;  // spawn to the first presented frame (first-frame runs)
  double wallMs = 0.0;        // spawn to exit
  double peakRssMb = 0.0;     // the child's peak resident set
};

// Runs `exe` with `args` and waits for it (at most `limit`).
ChildRun RunChild(const char* exe, std::vector<std::string> args, const std::vector<std::string>& setEnv,
                  const std::vector<std::string>& unsetEnv, bool toFirstFrame, std::chrono::seconds limit);

// Runs the game with `args` on a fresh data folder and waits for it (at most `limit`).
ChildRun RunGame(std::vector<std::string> args, const std::vector<std::string>& setEnv,
                 const std::vector<std::string>& unsetEnv, bool toFirstFrame,
                 std::chrono::seconds limit = kChildLimit) {
  return RunChild(SALON_GAME_EXE, std::move(args), setEnv, unsetEnv, toFirstFrame, limit);
}

ChildRun RunChild(const char* exe, std::vector<std::string> args, const std::vector<std::string>& setEnv,
                  const std::vector<std::string>& unsetEnv, bool toFirstFrame, std::chrono::seconds limit) {
  ChildRun run;
  const std::string dir = eng::files::MakeTempDir("salon_startup");
  const std::string data = eng::files::Join(dir, "data");
  const std::string stamp = eng::files::Join(dir, "first_frame");
  const std::string log = eng::files::Join(dir, "output.txt");
  eng::files::CreateDirectories(data);
  const bool game = std::string_view(exe) == SALON_GAME_EXE;
  args.insert(args.begin(), exe);
  if (game) args.insert(args.end(), {"--data", data});
  std::vector<std::string> set = setEnv;
  if (toFirstFrame) set.push_back("SALON_FIRST_FRAME=" + stamp);
  std::vector<std::string> env = Environment(set, unsetEnv);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    run.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
    std::filesystem::remove_all(dir);
    return run;
  }

  // Polled, so that a game that hangs is ended rather than the benchmark.
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      run.error = std::string("waiting for the game: ") + std::strerror(errno);
      break;
    }
    if (Clock::now() - start > limit) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      run.error = "the game did not end within " + std::to_string(limit.count()) + " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux

  if (run.error.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
    run.error = "the game ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  if (run.error.empty() && toFirstFrame) {
    const auto text = eng::files::ReadAll(stamp);
    if (!text || text->empty()) {
      run.error = "the game wrote no first-frame time";
    } else {
      const auto at = Clock::time_point(std::chrono::nanoseconds(std::strtoll(text->c_str(), nullptr, 10)));
      run.firstFrameMs = std::chrono::duration<double, std::milli>(at - start).count();
    }
  }
  if (!run.error.empty()) {
    std::string tail = eng::files::ReadAll(log).value_or("");
    if (tail.size() > 600) tail = tail.substr(tail.size() - 600);
    run.error += "; its output ends: " + tail;
  }
  std::filesystem::remove_all(dir);
  return run;
}

// An X server of the benchmark's own for the window runs: Xvfb picks a free display
// and names it on a pipe. Ended (by its id) when the benchmark ends.
class Xvfb {
 public:
  Xvfb() {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> argv = Pointers(args);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ != 0 && poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Empty when no server came up.
  [[nodiscard]] const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

enum class Show { Headless, Window, WindowSoftware };

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void BM_ColdStartFirstFrame(benchmark::State& state, Show show) {
  std::optional<Xvfb> x;
  std::vector<std::string> set = {"SDL_AUDIODRIVER=dummy"};
  std::vector<std::string> unset;
  std::vector<std::string> args = {"--splash"};
  if (show != Show::Headless) {
    x.emplace();
    if (x->display().empty()) {
      state.SkipWithError("no Xvfb: the window run needs an X display");
      return;
    }
    set.push_back("DISPLAY=" + x->display());
    unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SALON_RENDERER"};
    if (show == Show::WindowSoftware) set.emplace_back("SALON_RENDERER=software");
  } else {
    set.emplace_back("SDL_VIDEODRIVER=dummy");
    args.emplace_back("--headless");
  }
  // In a window, each of the game's runs follows one of the bare program's.
  const bool paired = show != Show::Headless;
  std::vector<double> ours;
  std::vector<double> bare;
  double first = -1.0;
  double rss = 0.0;
  double bareRss = 0.0;
  for (auto _ : state) {
    if (paired) {
      ChildRun floor = RunChild(SALON_BARE_EXE, {}, set, unset, true, kChildLimit);
      if (!floor.error.empty()) {
        state.SkipWithError(("the bare program: " + floor.error).c_str());
        return;
      }
      bare.push_back(floor.firstFrameMs);
      bareRss = std::max(bareRss, floor.peakRssMb);
    }
    ChildRun run = RunGame(args, set, unset, true);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.firstFrameMs / 1000.0);
    ours.push_back(run.firstFrameMs);
    if (first < 0.0) first = run.firstFrameMs;
    rss = std::max(rss, run.peakRssMb);
  }
  double sum = 0.0;
  for (double ms : ours) sum += ms;
  state.counters["first_frame_ms"] = sum / static_cast<double>(ours.size());
  state.counters["first_frame_max_ms"] = *std::max_element(ours.begin(), ours.end());
  state.counters["first_run_ms"] = first;
  state.counters["peak_rss_MB"] = rss;
  if (paired) {
    state.counters["median_first_frame_ms"] = Median(ours);
    state.counters["bare_first_frame_ms"] = Median(bare);
    state.counters["bare_peak_rss_MB"] = bareRss;
  }
}
BENCHMARK_CAPTURE(BM_ColdStartFirstFrame, headless, Show::Headless)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStartFirstFrame, window, Show::Window)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStartFirstFrame, window_software, Show::WindowSoftware)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Runs the game once per iteration and reports the highest peak resident memory seen.
void MeasurePeakMemory(benchmark::State& state, const std::vector<std::string>& args,
                       const std::vector<std::string>& unset, std::chrono::seconds limit) {
  double rss = 0.0;
  for (auto _ : state) {
    ChildRun run = RunGame(args, {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"}, unset, false, limit);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.wallMs / 1000.0);
    rss = std::max(rss, run.peakRssMb);
  }
  state.counters["peak_rss_MB"] = rss;
}

void BM_ColdStartPeakMemory(benchmark::State& state) {
  MeasurePeakMemory(state, {"--splash", "--headless"}, {}, kChildLimit);
}
BENCHMARK(BM_ColdStartPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The whole bundled flow, played by the run command without a display, at the size
// given (the offscreen screen; the art is drawn to fit it).
void BM_FlowPeakMemory(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  MeasurePeakMemory(state, {"--size", size}, {"DISPLAY", "WAYLAND_DISPLAY"}, kFlowLimit);
}
BENCHMARK(BM_FlowPeakMemory)
    ->ArgNames({"w", "h"})
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
