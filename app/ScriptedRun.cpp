#include "app/ScriptedRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/FirstFrame.h"
#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "app/SandboxDeviceControls.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/ToastOverlay.h"
#include "platform/engine/Files.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/RectTransform.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"

namespace {

constexpr float kDt = 1.0F / 60.0F;

}  // namespace

std::string GameAssetsFolder() {
#ifdef SALON_GAME_ASSETS
  if (eng::files::Exists(eng::files::Join(SALON_GAME_ASSETS, "manifest.json"))) return SALON_GAME_ASSETS;
#endif
  return "assets";
}

DesktopRun::DesktopRun(const DesktopRunOptions& options) {
  std::string why;
  windowed_ = !options.headless && eng::DisplayAvailable(&why);
  if (!why.empty()) std::fprintf(stderr, "salon: no window (%s); running headless\n", why.c_str());
  if (options.dataPath.empty() && !windowed_) {
    // A first run on a fresh store, which goes with the run; the screenshots stay.
    scratch_.emplace("salon_run");
    dataPath_ = UsableDataFolder(scratch_->path());
    shotsPath_ = eng::files::Join(eng::files::DefaultDataPath("salon"), options.name);
  } else {
    dataPath_ = UsableDataFolder(options.dataPath.empty() ? eng::files::DefaultDataPath("salon") : options.dataPath);
    shotsPath_ = dataPath_;  // "": memory only, no screenshots
  }
  GameSessionOptions game;
  game.assetsPath = GameAssetsFolder();
  game.dataPath = dataPath_;
  game.play = windowed_;
  session_ = std::make_unique<GameSession>(game);
  eng::Engine& engine = session_->engine();
  SetUpDesktop(engine);
  if (!windowed_) {
    presentation_ = std::make_unique<eng::ui::Presentation>(engine, eng::CreateHeadlessDevice(1280, 720));
    driver_ = std::make_unique<eng::FrameDriver>(engine, kDt);
  } else if (options.debug) {
    eng::GameObject& controls = engine.CreateObject("Sandbox Device Controls");
    controls.AddComponent<SandboxDeviceControls>().device = &session_->device();
    engine.MarkPersistent(controls);  // the scenes come and go under it
  }
  StopAtFirstFrameWhenAsked(engine);
}

DesktopRun::~DesktopRun() {
  presentation_.reset();
  driver_.reset();
  session_.reset();
  android::TBMonetization::SetLogFile({});
}

void SetUpDesktop(eng::Engine& engine) {
  android::TBMonetization::ClearLines();
  const std::string& data = engine.persistentDataPath();
  android::TBMonetization::SetLogFile(data.empty() ? std::string() : eng::files::Join(data, "monetization.log"));
  android::ToastOverlay::Create(engine);
}

std::string DesktopRun::DataFolderText() const {
  if (dataPath_.empty()) return "(none: nothing was saved)";
  if (scratch_) return "(a fresh one, removed at exit); screenshots in " + shotsPath_;
  return dataPath_;
}

void DesktopRun::RunWindow() {
  eng::ui::AppOptions options;
  options.mode = eng::ui::AppMode::Window;
  eng::ui::AppResult r = eng::ui::RunApp(session_->engine(), options);
  std::printf("salon: %lld frames on %s; data in %s\n", r.frames, r.deviceName.c_str(), dataPath_.c_str());
}

void DesktopRun::Frames(float seconds) {
  for (long i = 0, n = std::lround(seconds / kDt); i < n; ++i) {
    driver_->Step();
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
    auto lines = android::TBMonetization::Lines();
    for (std::size_t k = log_.size(); k < lines.size(); ++k)
      log_.emplace_back(session_->engine().time().unscaledTime, lines[k]);
  }
}

bool DesktopRun::WaitUntil(const std::function<bool()>& condition, float seconds) {
  for (long i = 0, n = std::lround(seconds / kDt); i < n; ++i) {
    if (condition()) return true;
    Frames(kDt);
  }
  return condition();
}

bool DesktopRun::Tap(eng::GameObject* target) {
  auto* rect = target != nullptr ? target->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  eng::Vec2 c[4];
  rect->GetScreenCorners(c);
  eng::Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  driver_->Press(centre);
  Frames(kDt);
  driver_->Release();
  Frames(kDt);
  return true;
}

eng::GameObject* DesktopRun::PolicyAcceptButton() {
  auto* splash = session_->engine().FindObjectOfType<SplashManager>();
  eng::GameObject* panel = splash != nullptr ? splash->PolicyPanel.get() : nullptr;
  if (panel == nullptr || !panel->activeInHierarchy()) return nullptr;
  auto* p = panel->GetComponent<SplashPolicyPanel>();
  eng::ui::Button* accept = p != nullptr ? p->m_AcceptBtn.get() : nullptr;
  return accept != nullptr ? &accept->gameObject() : nullptr;
}

std::string DesktopRun::Capture(const std::string& fileName) {
  if (shotsPath_.empty() || !eng::files::CreateDirectories(shotsPath_)) return {};  // said at the start
  std::string path = eng::files::Join(shotsPath_, fileName);
  return eng::ScreenCapture::CaptureScreenshot(path) ? path : std::string();
}
