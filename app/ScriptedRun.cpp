/*
 * Sets up a start-up run and steps it frame by frame for a script. The constructor settles window
 * or headless first, then the data and screenshot folders, and builds the host from them. Scripted
 * stepping goes through Frames, which WaitUntil and Tap also use, so log lines get their time
 * whichever of them advances the run. RunWindow hands the loop to the host instead and stamps no
 * lines.
 */
#include "app/ScriptedRun.h"

#include <cmath>
#include <cstdio>

#include "app/HostConfigs.h"
#include "app/LevelRun.h"
#include "platform/android/TBMonetization.h"
#include "platform/engine/Files.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/RectTransform.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"

std::string GameAssetsFolder() {
#ifdef SALON_GAME_ASSETS
  // The compiled-in folder counts only while its manifest.json is there; otherwise the path is
  // relative to the working directory.
  if (eng::files::Exists(eng::files::Join(SALON_GAME_ASSETS, "manifest.json"))) return SALON_GAME_ASSETS;
#endif
  return "assets";
}

DesktopRun::DesktopRun(const DesktopRunOptions& options, bool adTest) {
  std::string why;
  // With --headless the display is not asked for at all, so `why` stays empty and no message is
  // printed.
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
  RunSetup run;
  run.assets = GameAssetsFolder();
  run.data = dataPath_;
  run.player = windowed_;
  run.window = windowed_;
  run.debug = options.debug;
  host_ = std::make_unique<Host>(host_configs::Startup(run, adTest));
  // Callers branch on what the host really got, not on what was asked for.
  windowed_ = host_->windowed();
}

// log_ is declared after host_ and would be destroyed before it; the explicit reset lets the host
// go while every other member still exists.
DesktopRun::~DesktopRun() { host_.reset(); }

std::string DesktopRun::DataFolderText() const {
  // Tested before scratch_, because a fresh folder can exist and still have proved unusable.
  if (dataPath_.empty()) return "(none: nothing was saved)";
  if (scratch_) return "(a fresh one, removed at exit); screenshots in " + shotsPath_;
  return dataPath_;
}

void DesktopRun::RunWindow() {
  const long long frames = host_->Run();
  std::printf("salon: %lld frames on %s; data in %s\n", frames, host_->screen()->name().c_str(), dataPath_.c_str());
}

void DesktopRun::Frames(float seconds) {
  // Whole frames only: a span under half a frame steps nothing, and exactly kFrame gives the
  // single step that WaitUntil and Tap count on.
  for (long i = 0, n = std::lround(seconds / HostConfig::kFrame); i < n; ++i) {
    host_->RunFrame();
    host_->Pace();
    auto lines = android::TBMonetization::Lines();
    // The size of log_ doubles as the read position: lines up to it were copied after earlier
    // frames, and the rest get this frame's time. That holds as long as the library's log only
    // grows.
    for (std::size_t k = log_.size(); k < lines.size(); ++k)
      log_.emplace_back(host_->engine().time().unscaledTime, lines[k]);
  }
}

bool DesktopRun::WaitUntil(const std::function<bool()>& condition, float seconds) {
  for (long i = 0, n = std::lround(seconds / HostConfig::kFrame); i < n; ++i) {
    if (condition()) return true;
    Frames(HostConfig::kFrame);
  }
  // The loop tests before each step, so this last test catches a condition that the final frame
  // made true.
  return condition();
}

bool DesktopRun::Tap(eng::GameObject* target) {
  auto* rect = target != nullptr ? target->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  eng::Vec2 c[4];
  rect->GetScreenCorners(c);
  // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300, 100)
  // give (200, 70).
  eng::Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  host_->driver().Press(centre);
  // Press and release each get a frame of their own, so the event system sees the pointer down
  // before it goes up.
  Frames(HostConfig::kFrame);
  host_->driver().Release();
  Frames(HostConfig::kFrame);
  return true;
}

eng::GameObject* DesktopRun::PolicyAcceptButton() {
  auto* splash = host_->engine().FindObjectOfType<SplashManager>();
  eng::GameObject* panel = splash != nullptr ? splash->PolicyPanel.get() : nullptr;
  // A panel that exists but is hidden gives null too, which RunSplash reads as a policy already
  // accepted.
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
