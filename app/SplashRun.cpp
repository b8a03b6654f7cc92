// salon --splash: the start-up scene in a window, or a scripted first run headless.
#include <cstdio>
#include <vector>

#include "app/ScriptedRun.h"
#include "platform/android/TBMonetization.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "startup/SplashManager.h"

namespace {

// Passes null on, and Tap answers null with false, so a button that is not found is skipped
// without ending the run.
eng::GameObject* ButtonObject(eng::ui::Button* b) { return b != nullptr ? &b->gameObject() : nullptr; }

}  // namespace

// Runs the window until it closes, or plays the first run in the order a player meets it: policy
// panel, consent form, ad start-up. A dialog that does not come up is passed over, and the
// headless run still reports and returns 0.
int RunSplash(const DesktopRunOptions& options) {
  DesktopRun run(options, /*adTest=*/false);
  eng::Engine& engine = run.engine();
  if (run.windowed()) {
    run.RunWindow();
    return 0;
  }

  std::vector<std::string> shots;
  auto shot = [&](const char* name) {
    std::string p = run.Capture(name);
    // Capture gives an empty path when nothing was written, so the closing list names only files
    // that exist.
    if (!p.empty()) shots.push_back(p);
  };
  run.Frames(0.5F);
  eng::GameObject* accept = run.PolicyAcceptButton();
  if (accept == nullptr) {
    std::printf("salon: splash: no policy panel (the policy was accepted on an earlier run in %s)\n",
                run.dataPath().c_str());
  } else {
    shot("splash_policy_panel.png");
    run.Tap(accept);
  }
  auto* dialog = engine.FindObjectOfType<sdk::ConsentDialog>(true);
  // The dialog object can be there before it is shown, hence the wait of up to 6 s for visible().
  if (dialog != nullptr && run.WaitUntil([&] { return dialog->visible(); }, 6.0F)) {
    run.Frames(0.2F);
    shot("consent_dialog.png");
    // Goes through the options page before accepting, so that both pages get a screenshot.
    run.Tap(ButtonObject(dialog->FindButton("Manage options")));
    run.Frames(0.2F);
    shot("consent_choices.png");
    run.Tap(ButtonObject(dialog->FindButton("Accept all")));
  }
  run.Frames(6.0F);  // MAX, analytics and AdMob one second apart, then the start-up events
  shot("splash_loading.png");

  std::printf("salon: splash: data folder %s\n", run.DataFolderText().c_str());
  std::printf("salon: monetization log (seconds of real time since start):\n");
  for (const auto& [t, line] : run.StampedLog()) std::printf("  %6.2f  %s\n", t, line.c_str());
  for (const auto& s : shots) std::printf("salon: wrote %s\n", s.c_str());
  return 0;
}
