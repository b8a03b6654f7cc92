#include "app/AdsDemo.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationSettings.h"
#include "app/LevelRun.h"
#include "platform/android/TBMonetization.h"
#include "platform/android/ToastOverlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenCapture.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/ui/AppRunner.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetPanelManager.h"
#include "startup/MonetizationObjects.h"

int RunAdsDemo(const std::string& dataPathWanted, const std::string& assetsPath) {
  const std::string dataPath = UsableDataFolder(dataPathWanted);
  if (dataPath.empty()) {
    std::fprintf(stderr, "salon: ads demo: stopped: its records and frames go into the data folder\n");
    return 1;
  }
  eng::EngineConfig config;
  config.dataPath = dataPath;
  config.assetsPath = assetsPath;
  eng::Engine engine(config);
  eng::AudioSystem audio(engine);  // silent; the full-screen ads pause it as in the game
  auto device = std::make_shared<eng::SandboxDevice>();
  eng::DeviceServices::Set(device);
  sdk::Install(sdk::MakeSandbox(engine.resources().assetsRoot(), dataPath));
  std::string deviceLog = eng::files::Join(dataPath, "monetization.log");
  android::TBMonetization::SetLogFile(deviceLog);

  // Headless drawing, so that the test ads and toasts can be looked at afterwards.
  eng::ui::Presentation presentation(engine, eng::CreateHeadlessDevice(1280, 720));
  sdk::TestAdOverlay::Create(engine);
  android::ToastOverlay::Create(engine);
  engine.CreateObject("Main Camera").AddComponent<eng::Camera>();
  std::vector<std::string> captures;
  auto capture = [&](const char* name) {
    std::string path = eng::files::Join(dataPath, name);
    if (eng::ScreenCapture::CaptureScreenshot(path)) captures.push_back(path);
  };

  MonetizationObjects objects = BuildMonetizationObjects(engine, MonetizationSettings::Load(engine.resources()));
  AdsManager& ads = *objects.manager;
  int rewards = 0;
  const float dt = 1.0F / 60.0F;
  auto frames = [&](float seconds) {
    for (long n = std::lround(seconds / dt), i = 0; i < n; ++i) {
      engine.Tick(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  };
  frames(0.1F);
  // The whole start-up; the sandbox consent form is answered as a player in the EEA
  // who consents to everything, then the demo waits for AdMob (about 5 s).
  ads.Initialize_AdNetworks();
  for (int i = 0; i < 20 * 60 && !ads.Admob->initialized(); ++i) {  // at most 20 s
    if (sdk::Consent().FormOnScreen()) sdk::Consent().AnswerForm(sdk::ump::FormAnswer::ConsentToAll());
    frames(dt);
  }
  ads.ShowBanner();
  frames(3.0F);
  capture("ads_demo_banner.png");
  ads.ShowInterstitial("TestAds");
  frames(1.0F);
  capture("ads_demo_interstitial.png");
  frames(2.5F);
  ads.ShowRewarded([&] { ++rewards; }, "TestAds_Count");
  frames(2.0F);
  capture("ads_demo_rewarded.png");
  frames(4.0F);
  device->SetReachability(eng::NetworkReachability::NotReachable);
  ads.ShowRewarded([&] { ++rewards; }, "TestAds_Count");
  frames(0.5F);
  capture("ads_demo_toast.png");
  ads.InternetPanel->Hide(false);
  frames(0.3F);
  capture("ads_demo_internet_panel.png");
  device->SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  ads.InternetPanel->Hide(true);
  frames(0.1F);

  eng::PlayerPrefs::Save();
  std::printf("salon: ads demo: %d reward(s) granted; records in %s/sdk/*.jsonl, device log %s\n", rewards,
              dataPath.c_str(), deviceLog.c_str());
  for (const auto& c : captures) std::printf("salon: wrote %s\n", c.c_str());
  std::printf("salon: %zu paid impressions reached the second analytics service\n",
              sdk::SecondAnalytics().log().Records("ad_revenue").size());
  return 0;
}
