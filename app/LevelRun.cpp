#include "app/LevelRun.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/GameScriptHost.h"
#include "app/Host.h"
#include "app/HostConfigs.h"
#include "app/ScriptedRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "scenes/SalonScene.h"
#include "script/ScriptPlayer.h"

namespace {

constexpr const char* kTourScript = "scripts/tour.txt";
constexpr const char* kFlowScript = "scripts/flow.txt";

// A QA script is a few hundred lines; anything longer is not one (or never ends).
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// With SALON_MEMORY_LOG set, a line after every file a script writes: the process's
// resident memory now and at its peak, and what the textures hold.
void LogMemory(const std::string& after) {
  if (std::getenv("SALON_MEMORY_LOG") == nullptr) return;
  auto kb = [](const std::string& status, const char* key) {
    const auto at = status.find(key);
    return at == std::string::npos ? 0LL : std::atoll(status.c_str() + at + std::strlen(key));
  };
  const std::string status = eng::files::ReadAll("/proc/self/status").value_or("");
  const eng::TextureMemory t = eng::LiveTextureMemory();
  constexpr double kMb = 1024.0 * 1024.0;
  std::printf("salon: memory after %s: resident %.1f MB, peak %.1f MB; %lld textures %.1f MB, uploaded %.1f MB\n",
              after.c_str(), static_cast<double>(kb(status, "VmRSS:")) / 1024.0,
              static_cast<double>(kb(status, "VmHWM:")) / 1024.0, t.count, static_cast<double>(t.bytes) / kMb,
              static_cast<double>(t.uploaded) / kMb);
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "salon: %s\n", message.c_str());
  return code;
}

// What the command line asked for, as the host's configurations take it.
RunSetup Setup(const LevelRunOptions& o, std::string data) {
  RunSetup run;
  run.assets = o.assetsPath;
  run.data = std::move(data);
  run.width = o.width;
  run.height = o.height;
  run.debug = o.debug;
  run.offline = o.offline;
  return run;
}

// A player at a window of 1280 x 720 (resizable), on the user's data folder or --data.
RunSetup Play(const LevelRunOptions& o) {
  RunSetup run = Setup(o, UsableDataFolder(o.dataPath.empty() ? eng::files::DefaultDataPath("salon") : o.dataPath));
  run.player = true;
  run.window = true;
  run.width = 1280;
  run.height = 720;
  return run;
}

// Where a script starts: a salon level (the development runs), or the game's own start
// at the splash, whose sandbox SDKs answer in real time: its frames are paced to the
// wall clock then.
enum class Start : std::uint8_t { Level, Game };

int RunScript(const LevelRunOptions& o, const std::string& scriptPath, const std::string& outDir, Start start,
              const char* what) {
  std::string why;
  auto text = eng::files::ReadAll(scriptPath, kMaxScriptBytes, &why);
  if (!text) return Fail(2, "the script: " + why);
  qa::ParsedScript script = qa::ParseScript(*text);
  if (!script.ok) return Fail(2, scriptPath + ": " + script.error);

  // Without --data, a fresh store that goes with the run: every run of a script is the same.
  std::optional<eng::files::TempFolder> scratch;
  if (o.dataPath.empty()) scratch.emplace("salon_run");
  why.clear();
  RunSetup run = Setup(o, UsableDataFolder(scratch ? scratch->path() : o.dataPath));
  run.window = !o.headless && eng::DisplayAvailable(&why);
  if (!why.empty()) std::fprintf(stderr, "salon: no window (%s); running the script headless\n", why.c_str());
  if (run.window) {
    run.width = 1280;  // a window's first size; --size is the offscreen one
    run.height = 720;
  }
  run.debug = false;  // nothing over a script's frames
  Host host(start == Start::Level ? host_configs::Level(run, o.scene, o.character) : host_configs::Game(run));
  eng::Engine& engine = host.engine();
  eng::RenderDevice* d = host.screen();
  if (d == nullptr) return Fail(1, "no render device could be made");
  GameScriptHost scripts(engine, *host.presentation());
  qa::ScriptRunner runner(host.driver(), scripts, outDir);
  runner.afterFrame = [&host] { host.Pace(); };
  host.driver().Step();  // the first frame: every component begun
  runner.afterFrame();
  runner.onWritten = [](const std::string& file) {
    std::printf("salon: wrote %s\n", file.c_str());
    LogMemory(file.substr(file.find_last_of('/') + 1));
    std::fflush(stdout);  // as it happens, also when the output goes to a pipe or a file
  };
  const bool ok = runner.Run(script.commands);
  // The store is written when the run ends, as the game's is when it quits.
  eng::PlayerPrefs::Save();
  if (!ok) return Fail(1, scriptPath + ": " + runner.error());
  std::printf("salon: %s played %s on %s (%dx%d), %zu file(s) in %s; the scene now: %s\n", what, scriptPath.c_str(),
              d->name().c_str(), d->width(), d->height(), runner.written().size(), outDir.c_str(),
              engine.activeScene().name.c_str());
  return 0;
}

// No display: a bundled script headless, its files in <data>/<folder>. Without --data on
// a fresh store, so that it plays the same every time; with --data on that folder, so a
// second run finds what the first one left (the policy accepted, a client unlocked).
int RunBundled(const LevelRunOptions& o, const std::string& why, const char* script, const char* folder, Start start,
               const char* what) {
  const std::string data = o.dataPath.empty() ? eng::files::DefaultDataPath("salon") : o.dataPath;
  const std::string out = o.outDir.empty() ? eng::files::Join(data, folder) : o.outDir;
  const std::string assets = o.assetsPath.empty() ? std::string("assets") : o.assetsPath;
  LevelRunOptions run = o;
  run.headless = true;
  std::printf("salon: no display%s; playing %s %s headless\n", why.empty() ? "" : (" (" + why + ")").c_str(), what,
              eng::files::Join(assets, script).c_str());
  std::fflush(stdout);
  return RunScript(run, eng::files::Join(assets, script), out, start, what);
}

}  // namespace

std::string UsableDataFolder(const std::string& path) {
  std::string why;
  if (eng::files::WritableFolder(path, &why)) return path;
  std::fprintf(stderr,
               "salon: the data folder %s cannot be used (%s); nothing of this run is saved, so the privacy "
               "policy and the consent choice will be asked again\n",
               path.c_str(), why.c_str());
  return {};
}

bool ParseLevelRunFlags(int argc, char** argv, int first, LevelRunOptions& o, std::string* error) {
  auto value = [&](int& i, const std::string& flag, std::string& into) {
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      *error = flag + " needs a value";
      return false;
    }
    into = argv[++i];
    return true;
  };
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--script") {
      if (!value(i, a, o.script)) return false;
    } else if (a == "--out") {
      if (!value(i, a, o.outDir)) return false;
    } else if (a == "--scene") {
      if (!value(i, a, o.scene)) return false;
    } else if (a == "--character") {
      if (!value(i, a, o.character)) return false;
    } else if (a == "--data") {
      if (!value(i, a, o.dataPath)) return false;
    } else if (a == "--size") {
      if (!value(i, a, v)) return false;
      int w = 0;
      int h = 0;
      char x = 0;
      char extra = 0;
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 ||
          w > 8192 || h > 8192) {
        *error = "--size takes WIDTHxHEIGHT, e.g. 1280x720 (16 to 8192 each), not \"" + v + "\"";
        return false;
      }
      o.width = w;
      o.height = h;
    } else {
      *error = "unknown option " + a;
      return false;
    }
  }
  if (!o.script.empty() && o.outDir.empty()) o.outDir.assign(1, '.');  // the current folder
  return true;
}

int RunLevel(const LevelRunOptions& o) {
  if (!o.scene.empty()) {
    std::string known;
    bool found = false;
    // The game's own assets when the run names none.
    for (const std::string& c : salon_scene::Characters(o.assetsPath.empty() ? GameAssetsFolder() : o.assetsPath)) {
      const std::string name = salon_scene::SceneName(c);
      found = found || name == o.scene;
      known += (known.empty() ? "" : ", ") + name;
    }
    if (!found) return Fail(2, "no scene \"" + o.scene + "\"; the scenes are " + known);
  }
  if (!o.script.empty()) return RunScript(o, o.script, o.outDir, Start::Level, "the script");
  std::string why;
  const bool window = !o.headless && eng::DisplayAvailable(&why);
  // No display: the bundled tour shows every tool at work, in screenshots.
  if (!window) return RunBundled(o, why, kTourScript, "tour", Start::Level, "the tour");
  const RunSetup run = Play(o);
  Host host(host_configs::Level(run, o.scene, o.character));
  const long long frames = host.Run();
  std::printf("salon: %lld frames on %s\n", frames, host.screen()->name().c_str());
  return 0;
}

int RunGame(const LevelRunOptions& o) {
  if (!o.script.empty()) return RunScript(o, o.script, o.outDir, Start::Game, "the script");
  std::string why;
  const bool window = !o.headless && eng::DisplayAvailable(&why);
  // No display: the bundled flow plays the game from its start, in screenshots.
  if (!window) return RunBundled(o, why, kFlowScript, "flow", Start::Game, "the game's flow");
  const RunSetup run = Play(o);
  Host host(host_configs::Game(run));
  const long long frames = host.Run();
  std::printf("salon: %lld frames on %s; data in %s\n", frames, host.screen()->name().c_str(),
              run.data.empty() ? "(none: nothing was saved)" : run.data.c_str());
  return 0;
}
