#include "soak/MonkeyPlayer.h"

#include <algorithm>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

MonkeyPlayer::MonkeyPlayer(eng::Engine& engine, eng::FrameDriver& driver, eng::SandboxDevice& device,
                           std::uint64_t seed)
    : engine_(engine), driver_(driver), device_(device), rng_(seed) {}

double MonkeyPlayer::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

// The unscaled clock: a paused game (time scale 0 under a full-screen ad) still gets taps.
double MonkeyPlayer::Now() const { return engine_.time().unscaledTime; }

eng::Vec2 MonkeyPlayer::RandomPoint(bool mayLeaveScreen) {
  const auto w = static_cast<double>(engine_.screenWidth());
  const auto h = static_cast<double>(engine_.screenHeight());
  const double margin = mayLeaveScreen ? 0.25 : 0.0;
  return {static_cast<float>(Uniform(-margin * w, (1 + margin) * w)),
          static_cast<float>(Uniform(-margin * h, (1 + margin) * h))};
}

bool MonkeyPlayer::TapButton() {
  std::vector<eng::ui::Button*> buttons;
  for (eng::ui::Button* b : engine_.FindObjectsOfType<eng::ui::Button>()) {
    if (b->interactable && b->GetComponent<eng::ui::RectTransform>() != nullptr) buttons.push_back(b);
  }
  if (buttons.empty()) return false;
  eng::ui::Button* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng_)];
  eng::Vec2 c[4];
  b->GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
  // Somewhere on the button, not always its middle.
  const auto fx = static_cast<float>(Uniform(0.2, 0.8));
  const auto fy = static_cast<float>(Uniform(0.2, 0.8));
  from_ = {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
  ++counts_.buttons[engine_.activeScene().name + "/" + b->gameObject().name];
  return true;
}

void MonkeyPlayer::Decide() {
  const double r = Uniform(0, 1);
  if (r < 0.55) {
    // A tap on a button, or anywhere when there is none.
    if (!TapButton()) from_ = RandomPoint(false);
    driver_.Press(from_);
    gesture_ = Gesture::Holding;
    until_ = Now() + Uniform(0.0, 0.3);
    ++counts_.taps;
  } else if (r < 0.63) {
    from_ = RandomPoint(false);
    driver_.Press(from_);
    gesture_ = Gesture::Holding;
    until_ = Now() + Uniform(0.0, 0.2);
    ++counts_.taps;
  } else if (r < 0.80) {
    // A drag: from a button (a tool) or anywhere, to anywhere, sometimes off the screen.
    const bool onButton = Uniform(0, 1) < 0.6 && TapButton();
    if (!onButton) from_ = RandomPoint(false);
    to_ = RandomPoint(true);
    driver_.Press(from_);
    gesture_ = Gesture::Dragging;
    dragStart_ = Now();
    until_ = Now() + Uniform(0.2, 3.0);
    ++counts_.drags;
  } else if (r < 0.84) {
    // Back and forth between the scenes, also in the middle of everything.
    const auto& scenes = engine_.registeredScenes();
    if (!scenes.empty()) {
      const auto& s = scenes[std::uniform_int_distribution<std::size_t>(0, scenes.size() - 1)(rng_)];
      engine_.LoadScene(s.name);
      ++counts_.sceneLoads;
    }
    until_ = Now() + Uniform(0.1, 2.0);
  } else if (r < 0.855) {
    // A reward asked for, as the game's unlock buttons ask (only some scenes have one);
    // not through an ad on screen, which no finger gets past.
    AdsManager* ads = AdsManager::Instance.get();
    if (ads != nullptr && !sdk::Admob().OnScreen() && !sdk::Max().OnScreen()) {
      ads->ShowRewarded([] {}, "Monkey");
      ++counts_.rewardAsks;
    }
    until_ = Now() + Uniform(0.1, 1.0);
  } else if (r < 0.88) {
    // Away from the app for a while (the phone's home button), then back.
    engine_.SetApplicationPaused(true);
    eng::DeviceServices::Get().NotifyAppState(eng::AppState::Background);
    sdk::Admob().RaiseAppState(sdk::admob::AppState::Background);
    gesture_ = Gesture::Away;
    until_ = Now() + Uniform(0.5, 30.0);
    ++counts_.appSwitches;
  } else if (r < 0.92) {
    // The network goes, or comes back; sometimes it looks there but answers nothing.
    offline_ = !offline_;
    device_.SetReachability(offline_ ? eng::NetworkReachability::NotReachable
                                     : eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    device_.SetPingNeverAnswers(offline_ || Uniform(0, 1) < 0.2);
    ++counts_.networkChanges;
    until_ = Now() + Uniform(0.1, 1.0);
  } else {
    // Watching: whatever is on the screen (an ad, a loading screen) plays on.
    until_ = Now() + Uniform(1.0, 20.0);
  }
}

void MonkeyPlayer::BeforeFrame() {
  const double now = Now();
  switch (gesture_) {
    case Gesture::Holding:
      if (now >= until_) {
        driver_.Release();
        gesture_ = Gesture::None;
        until_ = now + Uniform(0.05, 1.2);
      }
      return;
    case Gesture::Dragging: {
      const double length = until_ - dragStart_;
      const auto t = static_cast<float>(length > 0 ? std::clamp((now - dragStart_) / length, 0.0, 1.0) : 1.0);
      driver_.MoveTo(from_ + (to_ - from_) * t);
      if (now >= until_) {
        driver_.Release();
        gesture_ = Gesture::None;
        until_ = now + Uniform(0.05, 1.2);
      }
      return;
    }
    case Gesture::Away:
      if (now >= until_) {
        engine_.SetApplicationPaused(false);
        eng::DeviceServices::Get().NotifyAppState(eng::AppState::Foreground);
        sdk::Admob().RaiseAppState(sdk::admob::AppState::Foreground);
        gesture_ = Gesture::None;
        until_ = now + Uniform(0.05, 1.2);
      }
      return;
    case Gesture::None:
      if (now >= until_) Decide();
      return;
  }
}
