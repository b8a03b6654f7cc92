#include "app/LevelRun.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "app/GameScriptHost.h"
#include "app/GameSession.h"
#include "app/LevelSession.h"
#include "app/ScriptedRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/AppRunner.h"
#include "scenes/SalonScene.h"
#include "scenes/SplashScene.h"
#include "script/ScriptPlayer.h"

namespace {

constexpr const char* kTourScript = "scripts/tour.txt";
constexpr const char* kFlowScript = "scripts/flow.txt";

constexpr float kFrame = LevelSession::kFrame;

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
  const std::string dataPath = UsableDataFolder(scratch ? scratch->path() : o.dataPath);
  why.clear();
  const bool window = !o.headless && eng::DisplayAvailable(&why);
  if (!why.empty()) std::fprintf(stderr, "salon: no window (%s); running the script headless\n", why.c_str());
  std::unique_ptr<eng::RenderDevice> device;
  if (window) {
    eng::WindowOptions w;
    device = eng::CreateWindowDevice(w, &why);
    if (!device) std::fprintf(stderr, "salon: no window (%s); running the script headless\n", why.c_str());
  }
  if (!device) device = eng::CreateHeadlessDevice(o.width, o.height);
  if (!device) return Fail(1, "no render device could be made");
  std::optional<LevelSession> level;
  std::optional<GameSession> game;
  eng::Engine* engine = nullptr;
  if (start == Start::Level) {
    level.emplace(o, dataPath, /*play=*/false);
    engine = &level->engine();
  } else {
    GameSessionOptions g;
    g.assetsPath = o.assetsPath;
    g.dataPath = dataPath;
    g.width = o.width;
    g.height = o.height;
    game.emplace(g);
    engine = &game->engine();
    if (o.prepare) o.prepare(*engine);
    engine->LoadSceneNow(kSplashScene);
  }
  if (level && o.prepare) o.prepare(*engine);
  eng::ui::Presentation presentation(*engine, std::move(device));
  eng::RenderDevice* d = presentation.device();
  GameScriptHost host(*engine, presentation);
  eng::FrameDriver driver(*engine, kFrame);
  qa::ScriptRunner runner(driver, host, outDir);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  long long frames = 0;
  runner.afterFrame = [&] {
    presentation.render().Present();
    d->PumpEvents(*engine);
    if (start == Start::Game) {
      // Never faster than the wall clock; a slow frame is not made up by skipping time.
      ++frames;
      const auto due = began + std::chrono::microseconds(frames * 1000000 / 60);
      if (due > Clock::now()) std::this_thread::sleep_until(due);
    }
  };
  driver.Step();  // the first frame: every component begun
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
              engine->activeScene().name.c_str());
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
  const std::string data = UsableDataFolder(o.dataPath.empty() ? eng::files::DefaultDataPath("salon") : o.dataPath);
  LevelSession session(o, data, /*play=*/true);
  eng::Engine* engine = &session.engine();
  if (o.prepare) o.prepare(*engine);
  eng::ui::AppOptions app;
  app.mode = eng::ui::AppMode::Window;
  app.window.width = 1280;
  app.window.height = 720;
  app.window.resizable = true;
  app.framesPerSecond = 60.0F;
  eng::ui::AppResult r = eng::ui::RunApp(*engine, app);
  eng::PlayerPrefs::Save();
  std::printf("salon: %lld frames on %s\n", r.frames, r.deviceName.c_str());
  return 0;
}

int RunGame(const LevelRunOptions& o) {
  if (!o.script.empty()) return RunScript(o, o.script, o.outDir, Start::Game, "the script");
  std::string why;
  const bool window = !o.headless && eng::DisplayAvailable(&why);
  // No display: the bundled flow plays the game from its start, in screenshots.
  if (!window) return RunBundled(o, why, kFlowScript, "flow", Start::Game, "the game's flow");
  GameSessionOptions g;
  g.assetsPath = o.assetsPath;
  g.dataPath = UsableDataFolder(o.dataPath.empty() ? eng::files::DefaultDataPath("salon") : o.dataPath);
  g.play = true;
  GameSession session(g);
  eng::Engine& engine = session.engine();
  if (o.prepare) o.prepare(engine);
  engine.LoadSceneNow(kSplashScene);
  if (o.decorateWindow) o.decorateWindow(engine, session.device());
  eng::ui::AppOptions app;
  app.mode = eng::ui::AppMode::Window;
  app.window.width = 1280;
  app.window.height = 720;
  app.window.resizable = true;
  app.framesPerSecond = 60.0F;
  eng::ui::AppResult r = eng::ui::RunApp(engine, app);
  std::printf("salon: %lld frames on %s; data in %s\n", r.frames, r.deviceName.c_str(),
              g.dataPath.empty() ? "(none: nothing was saved)" : g.dataPath.c_str());
  return 0;
}
