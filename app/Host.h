#pragma once
// The one host of the game: it builds an engine and everything around it in one
// declared order (Host::Phases(): the device, the SDKs, the engine, the first frame's
// art (read on threads of its own while the rest is built), physics, sound, the screen,
// the device library's log, the SDKs' dialogs and overlays, the desktop's toasts, the
// persistent monetization objects, the scenes, the first scene) and tears it all down
// in the reverse order; the heap's setting, and in a window the opening of the sound,
// wait for the first presented frame. The
// game, one level, the start-up and ad test runs, the ads demo, the soak, the test
// fixtures and the benchmarks are configurations of it (HostConfig; the game's runs in
// app/HostConfigs.h), not copies of a start-up.
//
// A frame is RunFrame(): input, tick, present, and back to the caller. The window loop
// (Run), the headless frame driver of scripts and tests (driver(): each of its steps is
// one RunFrame) and a platform that cannot block (a browser's main-loop callback) all
// run this same frame; waiting for the next frame's turn on a clock is Pace(), the
// caller's loop's business.
//
// The engine, its store and the installed device and SDKs are the run's one set: one
// host at a time (the soak starts the game again by making the next host after the
// last one is gone).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/FrameDriver.h"
#include "platform/engine/Signal.h"
#include "platform/render/RenderTypes.h"
#include "startup/MonetizationObjects.h"

namespace eng {
class AudioSystem;
class Engine;
class Physics2DSystem;
class RenderDevice;
class RenderSystem;
class SandboxDevice;
namespace ui {
class Presentation;
class UiSystem;
}  // namespace ui
}  // namespace eng

// The device services: none (the caller installs its own: the test fixtures), the
// sandbox device (scripts, headless runs, tests: every run the same) or the desktop's.
enum class HostDevice : std::uint8_t { None, Sandbox, Desktop };
// The SDK set: none (the caller's: the fixtures' manual SDKs, whose events a test
// releases by hand) or the sandbox SDKs, their records and consent store in the data
// folder.
enum class HostSdks : std::uint8_t { None, Sandbox };
// Sound: none, silent (tests, headless: the full-screen ads still pause it) or SDL_mixer.
enum class HostAudio : std::uint8_t { None, Null, Mixer };
// What the frame is shown on: nothing (no UI events either), the UI's events and the
// cameras' conversions with nothing drawn (the soak: drawing would cost most of its
// time), an offscreen device, or a desktop window (offscreen when none opens).
enum class HostScreen : std::uint8_t { None, Events, Headless, Window };
// A frame's game time: a fixed step (scripts, tests, benchmarks: every run the same) or
// the real time since the last frame (play).
enum class HostStep : std::uint8_t { Fixed, Measured };
// What Pace() waits for: nothing (as fast as the machine goes), the wall clock (the
// sandbox SDKs answer in real seconds), or the SDKs' simulated clock, moved on by one
// frame (the soak: an hour of SDK delays passes in seconds).
enum class HostClock : std::uint8_t { Free, Wall, Simulated };
// The sandbox device's debug buttons (--debug, in a window): none, top left (the
// start-up and ad test screens) or top right (the game's scenes hold buttons top left).
enum class HostDebugButtons : std::uint8_t { None, TopLeft, TopRight };

struct HostConfig {
  static constexpr float kFrame = 1.0F / 60.0F;

  std::string name = "game";  // the configuration's name in messages and tests
  std::string assetsPath;     // the generated art (build/assets); empty: ./assets
  std::string dataPath;       // the persistent data folder; empty: memory only
  std::uint64_t seed = 12345;
  int width = 1280;  // the screen: the offscreen device, the window's first size
  int height = 720;
  float frame = kFrame;  // a fixed step's game time
  // One physics step a frame: a press or a release is seen by exactly one step of the
  // stroke tool.
  float fixedDeltaTime = kFrame;

  HostDevice device = HostDevice::Sandbox;
  // A platform's own device, made in place of the one `device` names (not None): the
  // browser page's (platform/web/WebDevice.h), which the desktop build does not have.
  std::function<std::shared_ptr<eng::SandboxDevice>()> makeDevice;
  bool offline = false;  // the sandbox device starts with no network
  HostSdks sdks = HostSdks::Sandbox;
  bool physics = true;
  HostAudio audio = HostAudio::Null;
  HostScreen screen = HostScreen::Headless;
  HostStep step = HostStep::Fixed;
  HostClock clock = HostClock::Free;

  // The device library's log lines start empty; with logFile they also go to
  // <data>/monetization.log (the desktop's stand-in of the phone's log).
  bool deviceLog = true;
  bool logFile = true;
  // The SDKs' own UI over the game: the test ads and the consent form.
  bool testAdOverlay = true;
  bool consentDialog = true;
  bool toasts = true;  // the toasts of the desktop's Android stand-ins
  // The monetization objects the first scene would leave (a level opened directly, the
  // ads demo), with assets/monetization.json's settings or the built-in ones (tests).
  bool monetizationObjects = false;
  bool builtInMonetizationSettings = false;

  // Registers the scenes the run may open (the game's list; a level's own); null: none.
  std::function<void(eng::Engine&)> scenes;
  std::string firstScene;  // loaded once all is built; empty: none
  // The sprites the first scene shows in its first frame: decoded on threads of their own
  // while the screen opens, with the art's manifest (after the first presented frame,
  // what no texture took is let go of).
  std::vector<eng::SpriteAhead> firstArt;
  bool stopAtFirstFrameWhenAsked = false;  // SALON_FIRST_FRAME (app/FirstFrame.h)
  HostDebugButtons debugButtons = HostDebugButtons::None;

  // An engine alone, with the engine's own defaults (seed, fixed step, screen): no device
  // or SDKs (the caller's), no systems, log, overlays or scenes. The tests' fixtures
  // start from it and name what they add.
  static HostConfig EngineOnly();
};

class Host;

// One step of the build, in the order the host runs them; torn down in reverse.
struct HostPhase {
  const char* name;
  bool (*wanted)(const HostConfig&);
  void (*build)(Host&);
  void (*teardown)(Host&);  // null: nothing of its own to undo (its objects go with the engine)
};

class Host {
 public:
  explicit Host(HostConfig config);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The declared build order, the same for every configuration.
  static std::span<const HostPhase> Phases();
  // The phases this configuration built, in order.
  [[nodiscard]] const std::vector<const char*>& built() const { return built_; }

  [[nodiscard]] const HostConfig& config() const { return config_; }
  [[nodiscard]] eng::Engine& engine() { return *engine_; }
  // The host's sandbox device (also the desktop's); null when the caller installs one.
  [[nodiscard]] eng::SandboxDevice* device() { return device_.get(); }
  [[nodiscard]] eng::Physics2DSystem* physics() { return physics_.get(); }
  [[nodiscard]] eng::AudioSystem* audio() { return audio_.get(); }
  [[nodiscard]] eng::RenderSystem* render();
  [[nodiscard]] eng::ui::UiSystem* ui();
  // The device drawn on; null with no screen or only its events.
  [[nodiscard]] eng::RenderDevice* screen();
  [[nodiscard]] eng::ui::Presentation* presentation() { return presentation_.get(); }
  [[nodiscard]] bool windowed() const { return windowed_; }
  [[nodiscard]] const MonetizationObjects& monetization() const { return monetization_; }
  // Scripts, tests and benchmarks drive the frames through it: each step is RunFrame().
  [[nodiscard]] eng::FrameDriver& driver() { return *driver_; }
  [[nodiscard]] long long frames() const { return frames_; }

  // One frame: the window's input, the engine's tick (a fixed step, or the real time since
  // the last frame), the frame presented. False once the run should end (quit asked, the
  // window closed). A minimised window ticks nothing until it comes back.
  bool RunFrame();
  // Waits for the next frame's turn on the configuration's clock (never faster than the
  // wall clock; a slow frame is not made up by skipping time).
  void Pace();
  // RunFrame and Pace until the run ends (the window loop); the frames run.
  long long Run();
  // RunFrame and Pace for as many frames as cover `seconds` of game time, or until the
  // run ends.
  void RunFor(float seconds);

 private:
  friend struct HostBuild;

  // Once, after the first presented frame: what the start-up put off until the window
  // showed something.
  void AfterFirstPresent();

  HostConfig config_;
  std::vector<const char*> built_;
  std::shared_ptr<eng::SandboxDevice> device_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Physics2DSystem> physics_;
  std::unique_ptr<eng::AudioSystem> audio_;
  std::unique_ptr<eng::ui::Presentation> presentation_;  // a screen's render and UI systems
  std::unique_ptr<eng::RenderSystem> eventsRender_;      // HostScreen::Events: no device
  std::unique_ptr<eng::ui::UiSystem> eventsUi_;
  MonetizationObjects monetization_;
  eng::ScopedConnection sceneLoaded_;
  std::unique_ptr<eng::FrameDriver> driver_;
  bool windowed_ = false;
  bool keepBlocksApartAfterFirstPresent_ = false;  // the "memory" phase's setting, put off
  long long frames_ = 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point began_;      // the first paced frame's start
  Clock::time_point lastFrame_;  // a measured step's last tick
  long long paced_ = 0;
};
