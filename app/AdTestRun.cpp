// salon --ad-test: the ad test screen in a window, or every button pressed once headless.
#include <cstdio>
#include <vector>

#include "ads/AdNetworkAdmob.h"
#include "ads/AdsManager.h"
#include "app/ScriptedRun.h"
#include "platform/android/TBMonetization.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "startup/SplashManager.h"
#include "startup/TestAds.h"

// In a window the test is left to the player and the result is 0. Headless, the start-up is played
// through first (policy, consent form, AdMob), then the table of presses runs and a report is
// printed. Only a start-up without AdMob gives 1: an ad that fails to show does not change the
// exit code.
int RunAdTest(const DesktopRunOptions& options) {
  DesktopRun run(options, /*adTest=*/true);
  eng::Engine& engine = run.engine();
  if (run.windowed()) {
    run.RunWindow();
    return 0;
  }

  std::vector<std::string> shots;
  // An empty path means there is no picture, so it is left out of the list printed at the end.
  auto shot = [&](const std::string& name) {
    std::string p = run.Capture(name);
    if (!p.empty()) shots.push_back(p);
  };
  run.Frames(0.3F);
  run.Tap(run.PolicyAcceptButton());
  auto* dialog = engine.FindObjectOfType<sdk::ConsentDialog>(true);
  // A missing dialog, or one not on screen within 6 s, does not stop the run: the wait for AdMob
  // below decides.
  if (dialog != nullptr && run.WaitUntil([&] { return dialog->visible(); }, 6.0F)) {
    eng::ui::Button* consent = dialog->FindButton("Consent");
    run.Tap(consent != nullptr ? &consent->gameObject() : nullptr);
  }
  AdsManager* ads = AdsManager::Instance.get();
  // Admob is read afresh on each poll, so it may still be null when the wait starts.
  if (ads == nullptr || !run.WaitUntil([&] { return ads->Admob && ads->Admob->initialized(); }, 15.0F)) {
    std::printf("salon: ad test: the ad networks did not start\n");
    return 1;
  }
  run.Frames(2.0F);  // first loads
  shot("ad_test_screen.png");

  // Every button once, with time for the sandbox to answer (full-screen ads close by
  // themselves after 3 s headless; the rewarded one after its reward).
  struct Press {
    // Also the button object's name under TestAdsCanvas, and compared as text in the loop below,
    // so a renamed button must be changed in both places.
    const char* caption;
    float seconds;
    const char* shot;  // written half a second after the press
  };
  const std::vector<Press> presses = {
      {"Banner Hide", 1, nullptr},
      {"Banner Show", 1.5F, nullptr},
      {"MREC Show", 2, "ad_test_mrec.png"},
      {"MREC Hide", 1, nullptr},
      {"MREC Destroy", 1, nullptr},
      {"Interstitial", 4, "ad_test_interstitial.png"},
      {"Rewarded", 8, "ad_test_rewarded.png"},
      {"Banner Destroy", 1, nullptr},
      {"Privacy Policy", 1, nullptr},
      {"Consent Form", 1, nullptr},
      {"Reload Scene", 1.5F, nullptr},
  };
  auto mrecShown = [] {
    for (const auto& b : sdk::Admob().Banners()) {
      if (b.format == "MREC" && b.loaded && b.visible) return true;
    }
    return false;
  };
  int rewards = 0;
  for (const auto& press : presses) {
    std::string caption = press.caption;
    run.Tap(engine.Find("TestAdsCanvas/" + caption));
    if (caption == "MREC Show" && !run.WaitUntil(mrecShown, 2.0F)) {
      run.Tap(engine.Find("TestAdsCanvas/" + caption));  // a sandbox load may fail: ask once more
      run.WaitUntil(mrecShown, 2.0F);
    }
    // Answered at once, so that the form is not left open when the next press, Reload Scene,
    // comes.
    if (caption == "Consent Form" && dialog != nullptr && run.WaitUntil([&] { return dialog->visible(); }, 2.0F)) {
      shot("ad_test_privacy_options.png");
      eng::ui::Button* b = dialog->FindButton("Consent");
      run.Tap(b != nullptr ? &b->gameObject() : nullptr);
    }
    float waited = 0;
    if (press.shot != nullptr) {
      run.Frames(0.5F);
      waited = 0.5F;
      shot(press.shot);
    }
    // The half second before a picture counts towards the press: Rewarded waits 0.5 s, then 7.5 s,
    // 8 s in all. The waits for the MREC and the consent form come on top.
    run.Frames(press.seconds - waited);
    if (caption == "Rewarded") {
      // Copied out before the later Reload Scene press, so the report does not need this object to
      // outlast it.
      if (auto* test = engine.FindObjectOfType<TestAds>()) rewards = test->rewardCount;
      shot("ad_test_after_reward.png");
    }
  }
  std::printf("salon: ad test: data folder %s\n", run.DataFolderText().c_str());
  std::printf("salon: ad test: %d reward(s); %zu AdMob loads, %zu MAX full-screen shows; scene now %s\n", rewards,
              sdk::Admob().Loads().size(), sdk::Max().shows().size(), engine.activeScene().name.c_str());
  std::printf("salon: monetization log (seconds of real time since start):\n");
  for (const auto& [t, line] : run.StampedLog()) std::printf("  %6.2f  %s\n", t, line.c_str());
  for (const auto& s : shots) std::printf("salon: wrote %s\n", s.c_str());
  return 0;
}
