// The bottom banner on the selection after a level, the whole game in one engine with
// the simulated SDKs answering by hand: the level hides the banner, and every way back
// to the selection (the home button, the photo's final button, a restart and then home)
// shows it again, still there seconds later, whatever the banner's loads and the
// full-screen ads did in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "startup/InternetPanelManager.h"

namespace banner_return {

class BannerOnReturn : public MonetizationTest {
 public:
  // The ways back below reach these through the fixture.
  using MonetizationTest::driver;
  using MonetizationTest::engine;
  using MonetizationTest::Settle;

  BannerOnReturn() {
    engine.resources().SetAssetsRoot(SALON_GAME_ASSETS);
    eng::PlayerPrefs::SetInt("Tutorial", 1);  // no first-run tutorial over the cards
    RegisterGameScenes(engine);
  }

  // The selection as the first scene (its persistent objects with it), both networks
  // started and the MAX banner loaded.
  void OpenSelection() {
    engine.LoadSceneNow(kSelectionScene);
    driver.Step(2);
    objects.manager = AdsManager::Instance.get();
    ASSERT_NE(objects.manager, nullptr);
    manager().InternetPanel->Initialize();  // as the start-up does: the no-internet panel watches
    StartNetworks();
    ASSERT_TRUE(max().FillLoad("Banner"));
    Settle(2);
  }

  // A banner of either network on the screen.
  bool BannerShown() {
    for (const auto& b : max().Banners())
      if (b.loaded && b.visible) return true;
    for (const auto& b : admob().Banners())
      if (b.format != "MREC" && b.loaded && b.visible) return true;
    return false;
  }
  bool FullScreenAd() { return max().OnScreen().has_value() || admob().OnScreen().has_value(); }

  void Tap(const std::string& path) {
    eng::GameObject* go = engine.Find(path);
    ASSERT_NE(go, nullptr) << path << " is not there in " << engine.activeScene().name;
    eng::Vec2 c[4];
    go->GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
    driver.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    driver.Step();
  }
  // Frames until the scene is the active one (the loading screen may show first).
  bool WaitForScene(const std::string& name, float seconds = 12) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && engine.activeScene().name != name; ++i) Settle();
    Settle(30);
    return engine.activeScene().name == name;
  }
  // Seconds of play with the banner's answers coming as they do: each second the oldest
  // pending banner load of either network is answered (filled); an auto-refreshing
  // banner asks again at once.
  void Play(float seconds) {
    for (int s = 0; s < static_cast<int>(seconds); ++s) {
      max().FillLoad("Banner");
      admob().FillLoad("Collapsible");
      max().FillLoad("Interstitial");  // an interstitial ready whenever the pacing allows one
      for (int f = 0; f < 60; ++f) Settle();
    }
  }

  // The player leaves the app and comes back: the app-open ad shows (one is loaded),
  // and the player closes it.
  void LeaveAndComeBack() {
    max().FillLoad("AppOpen");
    admob().RaiseAppState(sdk::admob::AppState::Background);
    admob().RaiseAppState(sdk::admob::AppState::Foreground);
    Settle(3);
    EXPECT_TRUE(max().OnScreen().has_value()) << "the app-open ad shows";
    EXPECT_FALSE(BannerShown()) << "no banner over the app-open ad";
    max().CloseFullScreen();
    Settle(3);
  }
  // The device's network; the game sees it within a second.
  void Network(bool on) {
    device().SetReachability(on ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                : eng::NetworkReachability::NotReachable);
    for (int f = 0; f < 90; ++f) Settle();
  }
  [[nodiscard]] bool NoInternetPanel() { return engine.Find("InternetPanel(Clone)") != nullptr; }
  // Online again: the panel's Retry takes it away.
  void Retry() {
    Network(true);
    Tap("InternetPanel(Clone)/Box/RetryBtn");
    Settle(3);
    EXPECT_FALSE(NoInternetPanel());
  }

  eng::Physics2DSystem physics{engine};  // the tools reach the hair through their colliders
  eng::ui::UiSystem ui{engine};
};

// Each row: a way from a level back to the selection, and what happens there next.
struct Return {
  const char* name;
  std::function<void(BannerOnReturn&)> back;
  std::function<void(BannerOnReturn&)> then;
};

TEST_F(BannerOnReturn, EveryWayBackToTheSelectionShowsTheBannerAndKeepsIt) {
  OpenSelection();
  ASSERT_TRUE(BannerShown()) << "the selection's start asks for the banner";
  const auto home = [](BannerOnReturn& t) { t.Tap("Canvas/HomeBtn"); };
  const auto nothing = [](BannerOnReturn& /*t*/) {};
  const std::vector<Return> returns = {
      {"home", home, nothing},
      {"the photo's final button, then the app left and come back",
       [](BannerOnReturn& t) {
         for (int i = 0; i < 7; ++i) {
           t.Tap("Canvas/NextArrow");
           t.Settle(20);
         }
         t.Tap("Canvas/Stage7/PhotoBtn");
         t.Settle(120);
         if (t.engine.Find("Canvas/RatingPanel") != nullptr) t.Tap("Canvas/RatingPanel/Panel/RatingClose");
         t.Settle(120);
         t.Tap("Canvas/FinalBtn");
       },
       [](BannerOnReturn& t) { t.LeaveAndComeBack(); }},
      {"a restart, then home with the network lost: the no-internet panel, then Retry",
       [](BannerOnReturn& t) {
         t.Tap("Canvas/Stage0/ShampooBtn");
         t.driver.Drag({900, 240}, {1020, 300}, 0.3F);
         t.Settle(10);
         const std::string level = t.engine.activeScene().name;
         t.Tap("Canvas/RestartBtn");
         t.Settle(5);
         ASSERT_TRUE(t.WaitForScene(level)) << "the restart opens the level again";
         t.Network(false);
         t.Tap("Canvas/HomeBtn");
       },
       [](BannerOnReturn& t) {
         EXPECT_TRUE(t.NoInternetPanel()) << "the selection opened offline";
         t.Retry();
       }},
      {"home after a while with the network lost, then the Wi-Fi settings and back, and Retry",
       [](BannerOnReturn& t) {
         t.Play(25);
         t.Network(false);
         t.Tap("Canvas/HomeBtn");
       },
       [](BannerOnReturn& t) {
         EXPECT_TRUE(t.NoInternetPanel());
         t.Play(6);             // past the app-open pause after the level's interstitial
         t.LeaveAndComeBack();  // the app-open ad over the no-internet panel
         t.Retry();
       }}};
  const char* levels[] = {"Emma", "Zara", "Mia", "Aiko"};
  for (std::size_t i = 0; i < returns.size(); ++i) {
    const Return& r = returns[i];
    SCOPED_TRACE(r.name);
    Tap(std::string("Canvas/Cards/Card_") + levels[i % 4]);
    ASSERT_TRUE(WaitForScene(std::string("Salon_") + levels[i % 4]));
    EXPECT_FALSE(BannerShown()) << "the level wants no banner";
    Play(2);
    r.back(*this);
    ASSERT_TRUE(WaitForScene(kSelectionScene));
    if (FullScreenAd()) {  // the level's end may bring its interstitial: closed, the banner is there
      max().CloseFullScreen();
      admob().CloseFullScreen();
      Settle(5);
    }
    EXPECT_TRUE(BannerShown() || NoInternetPanel()) << "no banner on the selection";
    r.then(*this);
    EXPECT_TRUE(BannerShown()) << "no banner on the selection after it";
    Play(8);
    EXPECT_TRUE(BannerShown()) << "the banner went again";
  }
}

}  // namespace banner_return
