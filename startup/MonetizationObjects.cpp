#include "startup/MonetizationObjects.h"

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/UiSeam.h"
#include "platform/engine/Engine.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetConnectivity.h"
#include "startup/InternetPanelManager.h"
#include "startup/LoadingAd.h"
#include "startup/NoInternetPanel.h"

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
  auto& connectivity = root.AddComponent<InternetConnectivity>();
  connectivity.pingTarget = settings.PingTarget;
  manager.InternetPanel = root.AddComponent<InternetPanelManager>();
  manager.RemoteConfig = root.AddComponent<FetchAdsRemoteSettings>();
  out.manager = &manager;

  eng::GameObject& loadingRoot = engine.CreateObject("LoadingAd");
  auto& loading = loadingRoot.AddComponent<LoadingAd>();
  eng::GameObject& bg = engine.CreateObject("BgPanel", &loadingRoot.transform());
  eng::GameObject& image = engine.CreateObject("Image", &bg.transform());
  loading.AllImgs.push_back(image.AddComponent<uiseam::Image>());
  loading.BgPanel = bg;
  bg.SetActive(false);
  out.loading = &loading;
  return out;
}
