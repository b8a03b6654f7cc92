#include "app/AdsDemo.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationSettings.h"
#include "platform/android/TBMonetization.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/Sdks.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/FirebaseManager.h"
#include "startup/MonetizationObjects.h"

int RunAdsDemo(const std::string& dataPath) {
  eng::files::CreateDirectories(dataPath);
  eng::EngineConfig config;
  config.dataPath = dataPath;
  eng::Engine engine(config);
  sdk::Install(sdk::MakeSandbox(engine.resources().assetsRoot(), dataPath));
  std::string deviceLog = eng::files::Join(dataPath, "monetization.log");
  android::TBMonetization::SetLogFile(deviceLog);

  MonetizationObjects objects = BuildMonetizationObjects(engine, MonetizationSettings::Load(engine.resources()));
  AdsManager& ads = *objects.manager;
  int rewards = 0;
  const float dt = 1.0F / 60.0F;
  auto frames = [&](float seconds) {
    for (float t = 0; t < seconds; t += dt) {
      engine.Tick(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  };
  frames(0.1F);
  ads.Initialize_AdNetworks();
  ads.RemoteConfig->Initialize();
  AdsManager::ApplyConsentSettings();
  ads.InstallMaxBannerCallbacks();
  ads.Applovin->Initialize();
  FirebaseManager::Initialize();
  ads.Admob->Initialize();
  ads.ShowBanner();
  frames(3.0F);
  ads.ShowInterstitial("TestAds");
  frames(3.5F);
  ads.ShowRewarded([&] { ++rewards; }, "TestAds_Count");
  frames(6.0F);

  eng::PlayerPrefs::Save();
  std::printf("salon: ads demo: %d reward(s) granted; records in %s/sdk/*.jsonl, device log %s\n", rewards,
              dataPath.c_str(), deviceLog.c_str());
  std::printf("salon: %zu paid impressions reached the second analytics service\n",
              sdk::SecondAnalytics().log().Records("ad_revenue").size());
  return 0;
}
