// salon --ad-test: the ad test screen in a window, or every button pressed once headless.
#include <cstdio>
#include <vector>

#include "ads/AdNetworkAdmob.h"
#include "ads/AdsManager.h"
#include "app/ScriptedRun.h"
#include "startup/SplashManager.h"
#include "platform/android/TBMonetization.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "scenes/AdTestScene.h"
#include "startup/TestAds.h"

int RunAdTest(const DesktopRunOptions& options) {
  DesktopRun run(options);
  eng::Engine& engine = run.engine();
  RegisterAdTestScene(engine);
  engine.LoadSceneNow(kAdTestScene);
  if (run.windowed()) {
    run.RunWindow();
    return 0;
  }

  std::vector<std::string> shots;
  auto shot = [&](const std::string& name) {
    std::string p = run.Capture(name);
    if (!p.empty()) shots.push_back(p);
  };
  run.Frames(0.3F);
  run.Tap(run.PolicyAcceptButton());
  auto* dialog = engine.FindObjectOfType<sdk::ConsentDialog>(true);
  if (dialog != nullptr && run.WaitUntil([&] { return dialog->visible(); }, 6.0F)) {
    eng::ui::Button* consent = dialog->FindButton("Consent");
    run.Tap(consent != nullptr ? &consent->gameObject() : nullptr);
  }
  AdsManager* ads = AdsManager::Instance.get();
  if (ads == nullptr || !run.WaitUntil([&] { return ads->Admob && ads->Admob->initialized(); }, 15.0F)) {
    std::printf("salon: ad test: the ad networks did not start\n");
    return 1;
  }
  run.Frames(2.0F);  // first loads
  shot("ad_test_screen.png");

  // Every button once, with time for the sandbox to answer (full-screen ads close by
  // themselves after a few seconds headless).
  const std::vector<std::pair<const char*, float>> presses = {
      {"Banner Hide", 1},   {"Banner Show", 2},    {"MREC Show", 2.5F},     {"MREC Hide", 1},
      {"MREC Destroy", 1},  {"Interstitial", 1.5F}, {"Rewarded", 9},        {"Banner Destroy", 1},
      {"Privacy Policy", 1}, {"Consent Form", 1},   {"Reload Scene", 1.5F},
  };
  int rewards = 0;
  for (const auto& [caption, seconds] : presses) {
    eng::GameObject* button = engine.Find(std::string("TestAdsCanvas/") + caption);
    run.Tap(button);
    if (std::string(caption) == "Consent Form" && dialog != nullptr && dialog->visible()) {
      shot("ad_test_privacy_options.png");
      eng::ui::Button* b = dialog->FindButton("Consent");
      run.Tap(b != nullptr ? &b->gameObject() : nullptr);
    }
    run.Frames(seconds);
    if (std::string(caption) == "Interstitial") shot("ad_test_interstitial.png");
    if (std::string(caption) == "MREC Show") shot("ad_test_mrec.png");
    if (std::string(caption) == "Rewarded") {
      if (auto* test = engine.FindObjectOfType<TestAds>()) rewards = test->rewardCount;
      shot("ad_test_after_reward.png");
    }
  }
  std::printf("salon: ad test: data folder %s\n", run.dataPath().c_str());
  std::printf("salon: ad test: %d reward(s); %zu AdMob loads, %zu MAX full-screen shows; scene now %s\n", rewards,
              sdk::Admob().Loads().size(), sdk::Max().shows().size(), engine.activeScene().name.c_str());
  std::printf("salon: monetization log (seconds of real time since start):\n");
  for (const auto& [t, line] : run.StampedLog()) std::printf("  %6.2f  %s\n", t, line.c_str());
  for (const auto& s : shots) std::printf("salon: wrote %s\n", s.c_str());
  return 0;
}
