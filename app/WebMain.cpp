// The game in a browser page: the WebAssembly build's entry point (its page is
// platform/web/index.html). The page's address chooses the run:
//   (nothing)               the game from its splash, for a player: the page's device,
//                           real sound, the real time of each frame
//   ?scene=NAME             one level opened directly (as salon --scene; ?character=NAME
//                           as salon --character), for a player
//   ?script=FILE            a QA script of the assets (scripts/flow.txt) played by the
//                           desktop's script player from the splash (with ?scene or
//                           ?character: in that level), on the sandbox device, silent, a
//                           fixed 1/60 s a frame; its shots and dumps go to /qa, and its
//                           end to salonGame.reports.script
//   ?bench=level            the level frame the web benchmark times (app/WebLevelBench.h)
//   ?renderer=software      SDL's software renderer in place of WebGL
// The browser brings every frame (web::RunFrames); the SDK stand-ins' callbacks that fell
// due run before it, and the data folder is written through to the browser's storage
// after every frame that saved anything (the store, a photo, the album).
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameScriptHost.h"
#include "app/Host.h"
#include "app/HostConfigs.h"
#include "app/LevelRun.h"
#include "app/WebLevelBench.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Signal.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"
#include "scenes/SalonScene.h"
#include "script/ScriptPlayer.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kScriptOut = "/qa";  // in memory: the page reads the files from there
// A QA script is a few hundred lines; anything longer is not one.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// The run of this page; it lives as long as the page (never destroyed).
struct WebRun {
  std::unique_ptr<Host> host;
  std::unique_ptr<GameScriptHost> inspector;  // dumps and button centres, for scripts and the page
  std::unique_ptr<qa::ScriptRunner> script;
  std::string scriptPath;
  bool scriptBegun = false;
  bool scriptEnded = false;
  std::unique_ptr<WebLevelBench> bench;
  eng::ScopedConnection sceneLoaded;
  bool dataChanged = false;
  bool firstFrameReported = false;
};

WebRun& Run() {
  static auto* run = new WebRun();
  return *run;
}

void ReportScript(WebRun& r) {
  const qa::ScriptRunner& s = *r.script;
  nlohmann::json report = {{"script", r.scriptPath},    {"ok", s.error().empty()},
                           {"error", s.error()},        {"written", s.written()},
                           {"skipped", s.skipped()},    {"scene", r.host->engine().activeScene().name},
                           {"frames", r.host->frames()}};
  web::Report("script", report.dump());
}

// One browser frame.
bool Frame() {
  WebRun& r = Run();
  sdk::CallbackThread::RunDueWork();  // the SDK stand-ins' callbacks that fell due
  const double began = web::NowMs();
  bool goOn = true;
  if (r.bench) {
    goOn = r.bench->Frame();
  } else if (r.script && !r.scriptEnded) {
    if (!r.scriptBegun) {
      r.host->driver().Step();  // the first frame: every component begun
      r.scriptBegun = true;
    } else if (!r.script->Advance()) {
      r.scriptEnded = true;
      // The store is written when a script ends, as the game's is when it quits.
      eng::PlayerPrefs::Save();
      ReportScript(r);
    }
  } else {
    goOn = r.host->RunFrame();
  }
  if (!r.firstFrameReported && r.host->frames() > 0) {
    r.firstFrameReported = true;
    const double ended = web::NowMs();
    web::Report("firstFrame", nlohmann::json{{"ms", ended}, {"frameMs", ended - began}}.dump());
  }
  if (r.dataChanged) {
    r.dataChanged = false;
    web::SaveDataFolder();
  }
  return goOn;
}

// What the page may ask (tests and tools): a dump of the scene, a button's centre, the
// game's state.
void Answers() {
  web::Answer("dump", [](const std::string& path) {
    WebRun& r = Run();
    const std::string text =
        qa::DumpScene(r.host->engine(), *r.inspector).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    return eng::files::WriteAtomic(path, text, &error) ? std::string() : error;
  });
  web::Answer("button", [](const std::string& name) {
    WebRun& r = Run();
    const auto at = r.inspector->ButtonCenter(name);
    if (!at) return std::string("null");
    return nlohmann::json{{"x", at->x}, {"y", at->y}}.dump();
  });
  web::Answer("state", [](const std::string&) {
    WebRun& r = Run();
    eng::Engine& e = r.host->engine();
    return nlohmann::json{{"scene", e.activeScene().name},
                          {"frames", r.host->frames()},
                          {"screenWidth", e.screenWidth()},
                          {"screenHeight", e.screenHeight()},
                          {"renderer", r.host->screen() != nullptr ? r.host->screen()->name() : std::string()}}
        .dump();
  });
}

int Fail(const std::string& message) {
  eng::Debug::LogError("salon: " + message);
  web::Report("failed", nlohmann::json{{"error", message}}.dump());
  return 1;
}

}  // namespace

int main() {
  // When the module began (after the downloads and the compile): the start-up's part
  // before the host's build.
  web::Report("started", nlohmann::json{{"ms", web::NowMs()}}.dump());
  WebRun& r = Run();
  const std::string scene = web::QueryParameter("scene");
  const std::string character = web::QueryParameter("character");
  r.scriptPath = web::QueryParameter("script");
  const bool bench = web::QueryParameter("bench") == "level";
  if (web::QueryParameter("renderer") == "software") setenv("SALON_RENDERER", "software", 1);

  std::vector<qa::ScriptCommand> commands;
  if (!r.scriptPath.empty()) {
    const std::string path = r.scriptPath.front() == '/' ? r.scriptPath : eng::files::Join(kAssets, r.scriptPath);
    std::string why;
    auto text = eng::files::ReadAll(path, kMaxScriptBytes, &why);
    if (!text) return Fail("the script: " + why);
    qa::ParsedScript parsed = qa::ParseScript(*text);
    if (!parsed.ok) return Fail(path + ": " + parsed.error);
    commands = std::move(parsed.commands);
  }

  // The data folder is the browser's storage (pre.js read it back already); every file
  // the game replaces in it is written through after the frame.
  eng::files::SetWriteObserver([](const std::string& path) {
    if (path.rfind(std::string(web::kDataFolder) + "/", 0) == 0) Run().dataChanged = true;
  });

  const web::CssSize size = web::CanvasSize();
  RunSetup run;
  run.assets = kAssets;
  run.data = UsableDataFolder(web::kDataFolder);
  run.player = r.scriptPath.empty() && !bench;
  run.window = true;  // the page's canvas
  run.width = size.width > 0 ? size.width : 1280;
  run.height = size.height > 0 ? size.height : 720;
  HostConfig config = host_configs::Web(run, bench && scene.empty() ? salon_scene::kFirstLevel : scene, character);
  if (config.device == HostDevice::Desktop) config.makeDevice = [] { return std::make_shared<web::WebDevice>(); };
  r.host = std::make_unique<Host>(std::move(config));
  if (r.host->screen() == nullptr || r.host->presentation() == nullptr) return Fail("no canvas to draw on");
  r.inspector = std::make_unique<GameScriptHost>(r.host->engine(), *r.host->presentation());
  if (!r.scriptPath.empty()) {
    r.script = std::make_unique<qa::ScriptRunner>(r.host->driver(), *r.inspector, kScriptOut);
    r.script->Start(std::move(commands));
  }
  if (bench) r.bench = std::make_unique<WebLevelBench>(*r.host, 60, 300);
  // The photo's download is offered on its panel only.
  r.sceneLoaded =
      r.host->engine().sceneLoaded.Connect([](const eng::SceneInfo&, eng::LoadSceneMode) { web::WithdrawDownload(); });
  web::OnPageHidden([] {
    eng::PlayerPrefs::Save();
    web::SaveDataFolder();
  });
  Answers();
  web::RunFrames(Frame);
  return 0;
}
