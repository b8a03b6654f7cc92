#include "startup/MonetizationObjects.h"

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "startup/AdmobConsentController.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetConnectivity.h"
#include "startup/InternetPanelManager.h"
#include "startup/LoadingAd.h"
#include "startup/NoInternetPanel.h"
#include "startup/UiBuild.h"

MonetizationObjects BuildMonetizationObjects(eng::Engine& engine, const MonetizationSettings& settings) {
  MonetizationSettings::SetCurrent(settings);
  NoInternetPanel::RegisterPrefab(engine.resources());
  eng::Engine::Batch batch(engine);
  MonetizationObjects out;

  eng::GameObject& root = engine.CreateObject("AdsManager");
  auto& manager = root.AddComponent<AdsManager>();
  settings.ApplyTo(manager);
  manager.Admob = root.AddComponent<AdNetworkAdmob>();
  manager.Applovin = root.AddComponent<AdNetworkAppLovin>();
  manager.ConsentSettings = root.AddComponent<AdmobConsentController>();
  auto& connectivity = root.AddComponent<InternetConnectivity>();
  connectivity.pingTarget = settings.PingTarget;
  manager.InternetPanel = root.AddComponent<InternetPanelManager>();
  manager.RemoteConfig = root.AddComponent<FetchAdsRemoteSettings>();
  out.manager = &manager;

  // The loading panel: its own overlay canvas over the game, hidden until an ad is due.
  eng::GameObject& loadingRoot = engine.CreateObject("LoadingAd");
  auto& loading = loadingRoot.AddComponent<LoadingAd>();
  eng::GameObject& canvasGo = engine.CreateObject("LoadingCanvas", &loadingRoot.transform());
  canvasGo.AddComponent<eng::ui::Canvas>().sortingOrder = 800;
  eng::GameObject& bg = uibuild::Stretched(canvasGo, "BgPanel");
  loading.AllImgs.push_back(uibuild::Fill(bg, eng::Color(0.99F, 0.86F, 0.92F, 1)));
  eng::GameObject& bar = uibuild::Centered(bg, "Bar", {640, 36}, {0, -120});
  loading.AllImgs.push_back(uibuild::Fill(bar, eng::Color(0.85F, 0.35F, 0.6F, 1)));
  eng::GameObject& label = uibuild::Centered(bg, "Text", {900, 120}, {0, 40});
  uibuild::Label(label, "Loading...", 72, eng::Color(0.55F, 0.15F, 0.35F, 1));
  loading._Text = label;
  loading.BgPanel = bg;
  bg.SetActive(false);
  out.loading = &loading;
  return out;
}
