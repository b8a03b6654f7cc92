#include "app/Host.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <thread>

#include "ads/MonetizationSettings.h"
#include "app/FirstFrame.h"
#include "app/SandboxDeviceControls.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/ToastOverlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Memory.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/ui/AppRunner.h"
#include "platform/ui/UiSystem.h"

namespace {

std::string AssetsRoot(const HostConfig& c) { return c.assetsPath.empty() ? std::string("assets") : c.assetsPath; }

}  // namespace

// The phases' bodies, with the host's parts at hand.
struct HostBuild {
  // After the first present (Host::AfterFirstPresent): with a fixed threshold the
  // graphics library's own start-up, which makes and frees many large blocks, took
  // longer, and the first frame keeps no pictures that come and go.
  static void Memory(Host& h) { h.keepBlocksApartAfterFirstPresent_ = true; }

  static void Device(Host& h) {
    if (h.config_.makeDevice) {
      h.device_ = h.config_.makeDevice();
    } else if (h.config_.device == HostDevice::Desktop) {
      h.device_ = std::make_shared<eng::DesktopDevice>();
    } else {
      h.device_ = std::make_shared<eng::SandboxDevice>();
    }
    if (h.config_.offline) h.device_->SetReachability(eng::NetworkReachability::NotReachable);
    eng::DeviceServices::Set(h.device_);
  }
  static void NoDevice(Host& h) {
    eng::DeviceServices::Set(nullptr);
    h.device_.reset();
  }

  static void Sdks(Host& h) { sdk::Install(sdk::MakeSandbox(AssetsRoot(h.config_), h.config_.dataPath)); }
  static void NoSdks(Host& /*h*/) { sdk::Install({}); }

  static void Engine(Host& h) {
    eng::EngineConfig e;
    e.dataPath = h.config_.dataPath;
    e.assetsPath = AssetsRoot(h.config_);
    e.seed = h.config_.seed;
    e.fixedDeltaTime = h.config_.fixedDeltaTime;
    e.screenWidth = h.config_.width;
    e.screenHeight = h.config_.height;
    h.engine_ = std::make_unique<eng::Engine>(e);
    h.driver_ = std::make_unique<eng::FrameDriver>(*h.engine_, h.config_.frame);
    h.driver_->SetFrame([&h] { h.RunFrame(); });
  }
  static void NoEngine(Host& h) {
    h.engine_->MakeCurrent();
    h.engine_->prefs().Save();  // as the game's store is written when it quits
    h.sceneLoaded_ = {};
    h.driver_.reset();
    h.engine_.reset();
  }

  // Started before the screen opens, the slowest step of a window's start: the manifest
  // is parsed and the first frame's pictures decoded beside it.
  static void FirstArt(Host& h) {
    eng::PrefetchSprites(h.engine_->resources(), h.config_.firstArt, h.config_.width, h.config_.height);
  }

  static void Physics(Host& h) { h.physics_ = std::make_unique<eng::Physics2DSystem>(*h.engine_); }
  static void NoPhysics(Host& h) { h.physics_.reset(); }

  // In a window the sound opens after the first present (the mixer's start-up costs the
  // first frame a few milliseconds), unless something plays or asks for it before.
  static void Audio(Host& h) {
    h.audio_ = std::make_unique<eng::AudioSystem>(
        *h.engine_, h.config_.audio == HostAudio::Mixer ? eng::AudioBackend::Mixer : eng::AudioBackend::Null,
        /*openLater=*/h.config_.screen == HostScreen::Window);
  }
  static void NoAudio(Host& h) { h.audio_.reset(); }

  static void Screen(Host& h) {
    const HostConfig& c = h.config_;
    if (c.screen == HostScreen::Events) {
      h.eventsRender_ = std::make_unique<eng::RenderSystem>(*h.engine_, nullptr);
      h.eventsUi_ = std::make_unique<eng::ui::UiSystem>(*h.engine_, h.eventsRender_.get());
      return;
    }
    std::unique_ptr<eng::RenderDevice> device;
    if (c.screen == HostScreen::Window) {
      eng::WindowOptions w;
      w.width = c.width;
      w.height = c.height;
      w.resizable = true;
      std::string why;
      device = eng::CreateWindowDevice(w, &why);
      if (!device) std::fprintf(stderr, "salon: no window (%s); running headless\n", why.c_str());
    }
    h.windowed_ = device != nullptr;
    if (!device) device = eng::CreateHeadlessDevice(c.width, c.height);
    h.presentation_ = std::make_unique<eng::ui::Presentation>(*h.engine_, std::move(device));
  }
  static void NoScreen(Host& h) {
    h.presentation_.reset();
    h.eventsUi_.reset();
    h.eventsRender_.reset();
  }

  static void DeviceLog(Host& h) {
    android::TBMonetization::ClearLines();
    const std::string& data = h.config_.dataPath;
    if (h.config_.logFile) {
      android::TBMonetization::SetLogFile(data.empty() ? std::string() : eng::files::Join(data, "monetization.log"));
    }
  }
  static void NoDeviceLog(Host& h) {
    if (h.config_.logFile) android::TBMonetization::SetLogFile({});
  }

  static void SdkOverlays(Host& h) {
    if (h.config_.testAdOverlay) sdk::TestAdOverlay::Create(*h.engine_);
    if (h.config_.consentDialog) sdk::ConsentDialog::Create(*h.engine_);
  }

  static void Toasts(Host& h) { android::ToastOverlay::Create(*h.engine_); }

  static void Monetization(Host& h) {
    eng::Engine& e = *h.engine_;
    h.monetization_ =
        BuildMonetizationObjects(e, h.config_.builtInMonetizationSettings ? MonetizationSettings::Defaults()
                                                                          : MonetizationSettings::Load(e.resources()));
  }

  static void Scenes(Host& h) { h.config_.scenes(*h.engine_); }

  // The engine's store lets go of the art the new scene does not use; the memory goes
  // back to the system with it, so the level and the selection are not held at once.
  static void FreePages(Host& h) {
    h.sceneLoaded_ = h.engine_->sceneLoaded.Connect(
        [](const eng::SceneInfo&, eng::LoadSceneMode) { eng::memory::ReturnFreePages(); });
  }

  static void FirstFrame(Host& h) { StopAtFirstFrameWhenAsked(*h.engine_); }

  static void FirstScene(Host& h) { h.engine_->LoadSceneNow(h.config_.firstScene); }

  // In a window only: never over the frames of a headless run or its screenshots. They
  // stay through every scene.
  static void DebugButtons(Host& h) {
    if (!h.windowed_ || !h.device_) return;
    eng::GameObject& go = h.engine_->CreateObject("Sandbox Device Controls");
    auto& controls = go.AddComponent<SandboxDeviceControls>();
    controls.device = h.device_.get();
    controls.topRight = h.config_.debugButtons == HostDebugButtons::TopRight;
    h.engine_->MarkPersistent(go);
  }

  // THE BUILD ORDER, the same for every configuration; torn down from the bottom up.
  static constexpr std::array<HostPhase, 17> kPhases = {{
      {"memory", [](const HostConfig&) { return true; }, Memory, nullptr},
      {"device", [](const HostConfig& c) { return c.device != HostDevice::None; }, Device, NoDevice},
      {"sdks", [](const HostConfig& c) { return c.sdks == HostSdks::Sandbox; }, Sdks, NoSdks},
      {"engine", [](const HostConfig&) { return true; }, Engine, NoEngine},
      {"first art", [](const HostConfig& c) { return !c.firstArt.empty(); }, FirstArt, nullptr},
      {"physics", [](const HostConfig& c) { return c.physics; }, Physics, NoPhysics},
      {"audio", [](const HostConfig& c) { return c.audio != HostAudio::None; }, Audio, NoAudio},
      {"screen", [](const HostConfig& c) { return c.screen != HostScreen::None; }, Screen, NoScreen},
      {"device log", [](const HostConfig& c) { return c.deviceLog; }, DeviceLog, NoDeviceLog},
      {"sdk overlays", [](const HostConfig& c) { return c.testAdOverlay || c.consentDialog; }, SdkOverlays, nullptr},
      {"toasts", [](const HostConfig& c) { return c.toasts; }, Toasts, nullptr},
      {"monetization objects", [](const HostConfig& c) { return c.monetizationObjects; }, Monetization, nullptr},
      {"scenes", [](const HostConfig& c) { return static_cast<bool>(c.scenes); }, Scenes, nullptr},
      {"free pages", [](const HostConfig&) { return true; }, FreePages, nullptr},
      {"first frame", [](const HostConfig& c) { return c.stopAtFirstFrameWhenAsked; }, FirstFrame, nullptr},
      {"first scene", [](const HostConfig& c) { return !c.firstScene.empty(); }, FirstScene, nullptr},
      {"debug buttons", [](const HostConfig& c) { return c.debugButtons != HostDebugButtons::None; }, DebugButtons,
       nullptr},
  }};
};

HostConfig HostConfig::EngineOnly() {
  const eng::EngineConfig e;
  HostConfig c;
  c.name = "engine only";
  c.assetsPath = e.assetsPath;
  c.seed = e.seed;
  c.width = e.screenWidth;
  c.height = e.screenHeight;
  c.fixedDeltaTime = e.fixedDeltaTime;
  c.device = HostDevice::None;
  c.sdks = HostSdks::None;
  c.physics = false;
  c.audio = HostAudio::None;
  c.screen = HostScreen::None;
  c.deviceLog = false;
  c.testAdOverlay = false;
  c.consentDialog = false;
  c.toasts = false;
  return c;
}

std::span<const HostPhase> Host::Phases() { return HostBuild::kPhases; }

Host::Host(HostConfig config) : config_(std::move(config)) {
  for (const HostPhase& phase : Phases()) {
    if (!phase.wanted(config_)) continue;
    phase.build(*this);
    built_.push_back(phase.name);
  }
  began_ = lastFrame_ = Clock::now();
}

Host::~Host() {
  for (auto it = Phases().rbegin(); it != Phases().rend(); ++it) {
    if (it->teardown == nullptr || !it->wanted(config_)) continue;
    it->teardown(*this);
  }
}

eng::RenderSystem* Host::render() {
  if (presentation_) return &presentation_->render();
  return eventsRender_.get();
}

eng::ui::UiSystem* Host::ui() {
  if (presentation_) return &presentation_->ui();
  return eventsUi_.get();
}

eng::RenderDevice* Host::screen() { return presentation_ ? presentation_->device() : nullptr; }

bool Host::RunFrame() {
  eng::Engine& engine = *engine_;
  if (eng::RenderDevice* d = screen()) d->PumpEvents(engine);  // input
  if (engine.quitRequested()) return false;
  float dt = driver_->delta();
  if (config_.step == HostStep::Measured) {
    const Clock::time_point now = Clock::now();
    const float real = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (engine.applicationPaused()) return true;  // minimised: nothing to show
    dt = real;
  }
  engine.Tick(dt, dt);                                   // tick
  if (presentation_) presentation_->render().Present();  // present
  if (++frames_ == 1) AfterFirstPresent();
  return !engine.quitRequested();
}

void Host::AfterFirstPresent() {
  if (audio_) audio_->Open();
  if (keepBlocksApartAfterFirstPresent_) eng::memory::KeepLargeBlocksApart();
  // The first frame's art was decoded ahead; what it did not draw need not wait longer.
  if (!config_.firstArt.empty()) eng::DropPrefetchedArt();
}

void Host::Pace() {
  switch (config_.clock) {
    case HostClock::Free:
      return;
    case HostClock::Simulated:
      sdk::CallbackThread::AdvanceSimulatedClock(config_.frame);
      return;
    case HostClock::Wall:
      break;
  }
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(config_.frame));
  if (config_.step == HostStep::Measured) {
    // Play: a minimised window only listens for coming back, and a frame that fell behind
    // starts the schedule afresh rather than racing to catch up.
    if (engine_->applicationPaused()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (began_ + frame * (paced_ + 1) < Clock::now()) {
      began_ = Clock::now();
      paced_ = 0;
    }
  }
  ++paced_;
  const Clock::time_point due =
      began_ +
      std::chrono::microseconds(std::llround(static_cast<double>(paced_) * static_cast<double>(config_.frame) * 1e6));
  if (due > Clock::now()) std::this_thread::sleep_until(due);
}

long long Host::Run() {
  const long long first = frames_;
  while (RunFrame()) Pace();
  return frames_ - first;
}

void Host::RunFor(float seconds) {
  for (long i = 0, n = std::lround(seconds / config_.frame); i < n && RunFrame(); ++i) Pace();
}
