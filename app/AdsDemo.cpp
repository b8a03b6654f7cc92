/*
 * Builds a headless host and drives its ads manager through a fixed script, with a picture after
 * each main step. Time passes only through the frames helper, so an ad loads, shows or pays its
 * reward during the pause that follows a request. The last part repeats the rewarded request with
 * the network off, then restores it before the report.
 */
#include "app/AdsDemo.h"

#include <cstdio>
#include <vector>

#include "ads/AdNetworkAdmob.h"
#include "ads/AdsManager.h"
#include "app/Host.h"
#include "app/HostConfigs.h"
#include "app/LevelRun.h"
#include "platform/device/SandboxDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/sdk/Sdks.h"
#include "startup/InternetPanelManager.h"

// Returns 1 only when no data folder can be used; ads that fail to show still end in 0.
int RunAdsDemo(const std::string& dataPathWanted, const std::string& assetsPath) {
  const std::string dataPath = UsableDataFolder(dataPathWanted);
  if (dataPath.empty()) {
    std::fprintf(stderr, "salon: ads demo: stopped: its records and frames go into the data folder\n");
    return 1;
  }
  RunSetup run;
  run.assets = assetsPath;
  run.data = dataPath;
  Host host(host_configs::AdsDemo(run));
  eng::Engine& engine = host.engine();
  eng::SandboxDevice* device = host.device();
  // Used only in the report; it must stay the same name that the host's device log phase joins to
  // the data folder.
  const std::string deviceLog = eng::files::Join(dataPath, "monetization.log");
  // Headless drawing, so that the test ads and toasts can be looked at afterwards.
  engine.CreateObject("Main Camera").AddComponent<eng::Camera>();
  std::vector<std::string> captures;
  auto capture = [&](const char* name) {
    std::string path = eng::files::Join(dataPath, name);
    if (eng::ScreenCapture::CaptureScreenshot(path)) captures.push_back(path);
  };

  // Needs a host configuration that builds the monetization objects; the reference is good only
  // while the host lives.
  AdsManager& ads = *host.monetization().manager;
  int rewards = 0;
  auto frames = [&host](float seconds) { host.RunFor(seconds); };
  frames(0.1F);
  // The whole start-up; the sandbox consent form is answered as a player in the EEA
  // who consents to everything, then the demo waits for AdMob (about 5 s).
  ads.Initialize_AdNetworks();
  // One frame a pass, so a form is answered in the pass that finds it. If AdMob never starts, the
  // script goes on regardless.
  for (int i = 0; i < 20 * 60 && !ads.Admob->initialized(); ++i) {  // at most 20 s
    if (sdk::Consent().FormOnScreen()) sdk::Consent().AnswerForm(sdk::ump::FormAnswer::ConsentToAll());
    frames(HostConfig::kFrame);
  }
  ads.ShowBanner();
  frames(3.0F);
  capture("ads_demo_banner.png");
  ads.ShowInterstitial("TestAds");
  frames(1.0F);
  capture("ads_demo_interstitial.png");
  // With the second before the picture this makes 3.5 s, longer than the 3 s a full-screen test ad
  // stays up headless.
  frames(2.5F);
  ads.ShowRewarded([&] { ++rewards; }, "TestAds_Count");
  frames(2.0F);
  capture("ads_demo_rewarded.png");
  frames(4.0F);
  device->SetReachability(eng::NetworkReachability::NotReachable);
  // Shares the counter with the first request, so a reward granted offline would show in the
  // total.
  ads.ShowRewarded([&] { ++rewards; }, "TestAds_Count");
  frames(0.5F);
  capture("ads_demo_toast.png");
  ads.InternetPanel->Hide(false);
  frames(0.3F);
  capture("ads_demo_internet_panel.png");
  device->SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  ads.InternetPanel->Hide(true);
  frames(0.1F);

  // The host saves again when it is torn down, but that comes after the report.
  eng::PlayerPrefs::Save();
  std::printf("salon: ads demo: %d reward(s) granted; records in %s/sdk/*.jsonl, device log %s\n", rewards,
              dataPath.c_str(), deviceLog.c_str());
  for (const auto& c : captures) std::printf("salon: wrote %s\n", c.c_str());
  std::printf("salon: %zu paid impressions reached the second analytics service\n",
              sdk::SecondAnalytics().log().Records("ad_revenue").size());
  return 0;
}
