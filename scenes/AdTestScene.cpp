/*
 * Builds and registers a scene for trying out ad operations by hand. The builder creates the
 * camera and persistent objects, then a canvas with a title and reward counter, and a TestAds
 * component whose methods are bound to a grid of buttons through a table. The splash manager is
 * created last. Registration also registers the policy panel's prefab.
 */
#include "scenes/AdTestScene.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/PersistentObjects.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"
#include "startup/TestAds.h"
#include "startup/UiBuild.h"

namespace {

void BuildAdTest(eng::Engine& engine) {
  eng::GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
  BuildPersistentObjects(engine);

  eng::GameObject& canvas = engine.CreateObject("TestAdsCanvas");
  canvas.AddComponent<eng::ui::Canvas>();
  uibuild::ArtImage(uibuild::Stretched(canvas, "Backdrop"), "ui_loading_panel", eng::Color(0.99F, 0.84F, 0.9F, 1));
  auto& title = uibuild::Label(uibuild::Centered(canvas, "Title", {1400, 120}, {0, 420}), "Ad Test", 84,
                               eng::Color(0.55F, 0.15F, 0.35F, 1));
  title.fontStyle = eng::ui::FontStyle::Bold;

  eng::GameObject& root = engine.CreateObject("TestAds");
  auto& test = root.AddComponent<TestAds>();
  // TestAds is handed the label itself, so the counter has to exist before this assignment.
  test.RewardCounter = uibuild::Label(uibuild::Centered(canvas, "RewardCounter", {900, 80}, {0, 330}),
                                      "Reward Count : 0", 44, eng::Color(0.3F, 0.22F, 0.28F, 1));

  // Pairs a caption with a TestAds member function; a new button needs only a new row in the
  // table, as the grid position follows from the index.
  struct Entry {
    const char* caption;
    void (TestAds::*op)();
  };
  const std::vector<Entry> entries = {
      {"Interstitial", &TestAds::ShowInterstitial},
      {"Rewarded", &TestAds::ShowRewarded},
      {"Banner Show", &TestAds::BannerShow},
      {"Banner Hide", &TestAds::BannerHide},
      {"Banner Destroy", &TestAds::BannerDestroy},
      {"MREC Show", &TestAds::MrecShow},
      {"MREC Hide", &TestAds::MrecHide},
      {"MREC Destroy", &TestAds::MrecDestroy},
      {"Privacy Policy", &TestAds::ShowPrivacyPolicy},
      {"Reload Scene", &TestAds::ReloadScene},
      {"Consent Form", &TestAds::ShowConsentForm},
  };
  // The listeners capture this reference instead of a raw pointer, so each click can check that
  // the component still exists.
  eng::Ref<TestAds> self(test);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Four buttons per row, 400 units apart and 150 units down per row. Entry 5 is column 1 of row
    // 1, at x = -600 + 400 = -200 and y = 170 - 150 = 20.
    const float x = -600.0F + 400.0F * static_cast<float>(i % 4);
    const std::size_t row = i / 4;
    const float y = 170.0F - 150.0F * static_cast<float>(row);
    eng::GameObject& go = uibuild::Centered(canvas, entries[i].caption, {380, 130}, {x, y});
    uibuild::ArtImage(go, "ui_wide_button", eng::Color(0.91F, 0.42F, 0.6F, 1));
    auto& label =
        uibuild::Label(uibuild::Centered(go, "Text", {340, 100}, {0, 3}), entries[i].caption, 36, eng::Color::White());
    label.fontStyle = eng::ui::FontStyle::Bold;
    // Copied out because the listener outlives the local table.
    auto op = entries[i].op;
    go.AddComponent<eng::ui::Button>().onClick.AddListener([self, op] {
      if (auto* t = self.get()) (t->*op)();
    });
  }

  engine.CreateObject("SplashManager").AddComponent<SplashManager>();
}

}  // namespace

int RegisterAdTestScene(eng::Engine& engine) {
  // The prefab is registered here, ahead of any build of the scene.
  SplashPolicyPanel::RegisterPrefab(engine.resources());
  return engine.RegisterScene(kAdTestScene, BuildAdTest);
}
