// The monetization layer's start-up: the timed sequence that the splash starts once the
// privacy policy is accepted (connectivity wait, remote fetch, consent, then MAX,
// analytics and AdMob one second apart, then the start-up events), and the consent
// hand-over to the SDKs. Every wait is real time: a paused game does not hold it up.
#include "ads/AdConstants.h"
#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdmobConsentController.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/AnalyticsManager.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/FirebaseManager.h"

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
std::string ConsentStatusName() { return sdk::ump::ToString(sdk::Consent().consentStatus()); }
}  // namespace

void AdsManager::ApplyConsentSettings() {
  bool eea = AdmobConsentController::isEurArea();
  bool personalized = AdmobConsentController::isPersonalized();
  sdk::AttributionSdk::ThirdPartySharing sharing;  // overall state left unspecified
  sharing.granularOptions = {{"google_dma", "eea", eea ? "1" : "0"},
                             {"google_dma", "ad_personalization", personalized ? "1" : "0"},
                             {"google_dma", "ad_user_data", personalized ? "1" : "0"}};
  sdk::Attribution().TrackThirdPartySharing(sharing);
  FirebaseManager::UpdateConsentStatus();
  sdk::Max().SetHasUserConsent(personalized);
  MonetizationLogger::Log("Applying Consent Settings.");
}

eng::Routine AdsManager::Initialize_Routine() {
  co_await eng::WaitForSecondsRealtime{1};
  if (!AdConstants::InternetAvailable()) {
    co_await WaitForInternet();
  }
  if (auto* remote = RemoteConfig.get()) remote->Initialize();
  co_await Gather_Consent();
  ApplyConsentSettings();
  consentApplied_ = true;
  co_await eng::WaitForSecondsRealtime{1};
  if (MaxShouldInitialize()) {
    if (auto* max = Applovin.get()) max->Initialize();
  }
  co_await eng::WaitForSecondsRealtime{1};
  FirebaseManager::Initialize();
  co_await eng::WaitForSecondsRealtime{1};
  if (auto* admob = Admob.get()) admob->Initialize();
  co_await eng::WaitForSecondsRealtime{1};
  ReportAnalytics();
}

eng::Routine AdsManager::WaitForInternet() {
  do {
    co_await eng::WaitForSecondsRealtime{1};
  } while (!AdConstants::InternetAvailable());
}

eng::Routine AdsManager::Gather_Consent() {
  AdmobConsentController* consent = ConsentSettings.get();
  if (consent == nullptr) {
    MonetizationLogger::LogError("No consent controller: starting the ad networks with the stored consent");
    co_return;
  }
  // Any thread: only hands the outcome to the main loop.
  consent->GatherConsent(TestAds, IsForFamily, [](const std::optional<std::string>& error) {
    ThreadDispatcher::Enqueue([error] {
      if (error) {
        MonetizationLogger::LogError(*error);
      } else {
        MonetizationLogger::Log("Consent is gathered with status : " + ConsentStatusName());
      }
      // An answer that comes once the networks have their consent settings (a later
      // run does not wait for it, a time-out does not either) changes what they must
      // be told: MAX keeps the consent it was given until told again.
      if (AdsManager* m = Instance.get(); m != nullptr && m->consentApplied_) ApplyConsentSettings();
    });
  });
  if (consent->CanInitializeAds()) co_return;  // consent completed on an earlier run
  // Run on the controller, which owns its wait; removed, it ends the wait too.
  co_await consent->StartCoroutine(consent->WaitForConsentForm());
}

bool AdsManager::MaxShouldInitialize() {
  if (eng::DeviceServices::Get().systemMemorySize() <= 2048 && !RemoteSettings().ShowMediationOn2GB) return false;
  InstallMaxBannerCallbacks();
  return true;
}

void AdsManager::ReportAnalytics() {
  bool personalized = AdmobConsentController::isPersonalized();
  MonetizationLogger::Log(std::string("isPersonalized = ") + TrueFalse(personalized) +
                          ", isEurArea = " + TrueFalse(AdmobConsentController::isEurArea()));
  AnalyticsManager::ReportCustomEvent(
      AnalyticsType::Extras, {"Monetization", "PersonalizedAds", TrueFalse(personalized), ConsentStatusName()});
  std::string version = eng::DeviceServices::Get().appVersion();
  if (eng::PlayerPrefs::GetString("AppVersion", "") == version) return;
  eng::PlayerPrefs::SetString("AppVersion", version);
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "Version", Version});
}
