/*
 * Fills the engine's component registry with the start-up and ads types, after the UI and audio
 * layers have added theirs. BuildMonetizationObjects calls it before it creates any object, so the
 * types are known by the time a template is instantiated. A new component that a scene file or
 * template uses needs its include and its line here.
 */
#include "startup/StartupTypes.h"

#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/RewardedAdAdapter.h"
#include "ads/ThreadDispatcher.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/ui/UiTypes.h"
#include "startup/ANROperation.h"
#include "startup/AdmobConsentController.h"
#include "startup/AppOpenStandby.h"
#include "startup/BeforeAdPanel.h"
#include "startup/CameraToCanvas.h"
#include "startup/CheckInternetOverTime.h"
#include "startup/ConsentPreferences.h"
#include "startup/EventSystemEnabler.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetConnectivity.h"
#include "startup/InternetPanelManager.h"
#include "startup/LoadingAd.h"
#include "startup/LoadingProgress.h"
#include "startup/LoadingSpinner.h"
#include "startup/MonetizationDebugger.h"
#include "startup/NoInternetPanel.h"
#include "startup/PrivacyPolicyBtn.h"
#include "startup/SplashLoadingDummy.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"
#include "startup/TestAds.h"

void RegisterStartupTypes() {
  using eng::ComponentTypes;
  // Templates mix these layers' components with the ones below: the policy panel, for one, holds
  // UI buttons beside its SplashPolicyPanel.
  eng::ui::RegisterUiTypes();
  eng::RegisterAudioTypes();
  // Types are given as template arguments, so a renamed or deleted class stops the build here
  // instead of going unnoticed until a file is loaded.
  ComponentTypes::Add<ANROperation>();
  ComponentTypes::Add<AdmobConsentController>();
  ComponentTypes::Add<AppOpenStandby>();
  ComponentTypes::Add<BeforeAdPanel>();
  ComponentTypes::Add<CameraToCanvas>();
  ComponentTypes::Add<CheckInternetOverTime>();
  ComponentTypes::Add<ConsentPreferences>();
  ComponentTypes::Add<EventSystemEnabler>();
  ComponentTypes::Add<FetchAdsRemoteSettings>();
  ComponentTypes::Add<InternetConnectivity>();
  ComponentTypes::Add<InternetPanelManager>();
  ComponentTypes::Add<LoadingAd>();
  ComponentTypes::Add<LoadingProgress>();
  ComponentTypes::Add<LoadingSpinner>();
  ComponentTypes::Add<MonetizationDebugger>();
  // Needed by the template that InternetPanelManager names in its resourcePath.
  ComponentTypes::Add<NoInternetPanel>();
  ComponentTypes::Add<PrivacyPolicyBtn>();
  ComponentTypes::Add<SplashLoadingDummy>();
  ComponentTypes::Add<SplashManager>();
  // SplashManager looks for this component on the instantiated policy panel; without it the two
  // buttons would get no listeners.
  ComponentTypes::Add<SplashPolicyPanel>();
  ComponentTypes::Add<TestAds>();
  ComponentTypes::Add<AdsManager>();
  ComponentTypes::Add<AdNetworkAdmob>();
  ComponentTypes::Add<AdNetworkAppLovin>();
  ComponentTypes::Add<RewardedAdAdapter>();
  ComponentTypes::Add<ThreadDispatcher>();
}
