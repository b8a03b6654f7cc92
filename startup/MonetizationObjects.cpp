#include "startup/MonetizationObjects.h"

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchBlocker.h"
#include "startup/AdmobConsentController.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetConnectivity.h"
#include "startup/InternetPanelManager.h"
#include "startup/LoadingAd.h"
#include "startup/LoadingProgress.h"
#include "startup/NoInternetPanel.h"
#include "startup/StartupTypes.h"
#include "startup/UiBuild.h"

namespace {

// An image whose colour is in its sprite: the game's art by name, else a one-colour sprite.
eng::ui::Image& TintedInSprite(eng::GameObject& go, const std::string& art, eng::Color32 color) {
  auto& img = go.AddComponent<eng::ui::Image>();
  if (!art.empty()) img.sprite = uibuild::ArtSprite(go, art);
  if (!img.sprite) img.sprite = eng::sprites::Solid(go.name + "Colour", 4, 4, color);
  img.color = eng::Color::White();
  return img;
}

}  // namespace

MonetizationObjects BuildMonetizationObjects(eng::Engine& engine, const MonetizationSettings& settings) {
  MonetizationSettings::SetCurrent(settings);
  // The no-internet panel is a template file its manager instantiates.
  RegisterStartupTypes();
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
  // The panel whitens every image before it fades, so the colours live in the sprites and
  // the images stay white: a plain tinted rectangle would turn white after the first ad.
  eng::GameObject& bg = uibuild::Stretched(canvasGo, "BgPanel");
  loading.AllImgs.emplace_back(TintedInSprite(bg, "ui_loading_panel", {253, 219, 235, 255}));
  // The progress: a groove and the fill that runs along it while the panel waits.
  eng::GameObject& bar = uibuild::Centered(bg, "Bar", {680, 64}, {0, -120});
  loading.AllImgs.emplace_back(TintedInSprite(bar, "ui_loading_track", {255, 246, 240, 255}));
  eng::GameObject& fillGo = uibuild::Centered(bar, "Fill", {640, 36});
  auto& fill = TintedInSprite(fillGo, "ui_loading_fill", {217, 89, 153, 255});
  fill.type = eng::ui::ImageType::Filled;
  fill.fillMethod = eng::ui::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.raycastTarget = false;
  loading.AllImgs.emplace_back(fill);
  bar.AddComponent<LoadingProgress>().fill = fill;
  eng::GameObject& label = uibuild::Centered(bg, "Text", {900, 120}, {0, 40});
  uibuild::Label(label, "Loading...", 72, eng::Color(0.55F, 0.15F, 0.35F, 1));
  loading._Text = label;
  // Up, it takes every touch: the level below must not be cut or combed unseen.
  bg.AddComponent<eng::ui::TouchBlocker>();
  loading.BgPanel = bg;
  bg.SetActive(false);
  out.loading = &loading;
  return out;
}
