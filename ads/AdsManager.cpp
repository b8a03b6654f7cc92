// The ads manager's configuration, singleton and small services.
#include "ads/AdsManager.h"

#include <cmath>

#include "ads/AdConstants.h"
#include "ads/AdFormat.h"
#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/android/Activity.h"
#include "platform/android/TBMonetization.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/FetchAdsRemoteSettings.h"
#include "startup/InternetPanelManager.h"

// Keeps one manager for the whole run. A second one, for example from a scene loaded again,
// destroys its own game object and returns before it can replace Instance or change the log
// setting.
void AdsManager::Awake() {
  if (AdsManager* live = Instance.get(); live != nullptr && live != this) {
    gameObject().engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  eng::DontDestroyOnLoad(gameObject());
  eng::Debug::SetEnabled(AdConstants::UseLogs());
}

void AdsManager::Start() {
  // A duplicate that Awake turned away must not start the services a second time.
  if (Instance.get() != this) return;
  eng::DeviceServices::Get().SetNeverSleep(true);
  ThreadDispatcher::Initialize();
}

// Loads the settings on first use and keeps them in memory. A valid stored text is used as it is;
// a missing or corrupt one is replaced by the defaults, which are also stored. Do not hold the
// returned reference across SetRemoteSettings or ResetRemoteSettings, since both let go of the
// object behind it.
AdsRemoteSettings& AdsManager::RemoteSettings() {
  if (m_Remote) return *m_Remote;
  std::string json;
  if (eng::PlayerPrefs::HasKey("RemoteValues")) {
    json = eng::PlayerPrefs::GetString("RemoteValues");
    auto cached = AdsRemoteSettings::FromJson(json);
    if (cached) {
      m_Remote = std::make_shared<AdsRemoteSettings>(*cached);
    } else {
      // A corrupt cache reads as the defaults, which replace it.
      eng::Debug::LogWarning("RemoteValues is not a JSON object; using the defaults");
      m_Remote = std::make_shared<AdsRemoteSettings>();
      json = m_Remote->ToJson();
      eng::PlayerPrefs::SetString("RemoteValues", json);
    }
  } else {
    m_Remote = std::make_shared<AdsRemoteSettings>();
    json = m_Remote->ToJson();
    eng::PlayerPrefs::SetString("RemoteValues", json);
  }
  eng::Debug::Log("Local RemoteValues : " + json);
  return *m_Remote;
}

void AdsManager::SetRemoteSettings(const AdsRemoteSettings& settings) {
  m_Remote = std::make_shared<AdsRemoteSettings>(settings);
  std::string json = m_Remote->ToJson();
  eng::PlayerPrefs::SetString("RemoteValues", json);
  eng::Debug::Log("Cloud RemoteValues : " + json);
}

// Drops only the copy in memory; the next RemoteSettings call reads the stored text again.
void AdsManager::ResetRemoteSettings() { m_Remote.reset(); }

// Asking uses up the answer: the first call stores the key and returns true, and a second call in
// the same launch already gets false. A caller that needs it twice must keep the result.
bool AdsManager::isFirstLaunch() {
  if (eng::PlayerPrefs::HasKey("FirstLaunch")) return false;
  eng::PlayerPrefs::SetInt("FirstLaunch", 1);
  return true;
}

// Translates BannerPos, numbered as the AdMob adapter casts it, into the number the MAX adapter
// casts to its own position type. For example 0 becomes 1 and 4 becomes 6; an unknown value gives
// 7, like 1.
int AdsManager::MaxBannerPos() const {
  switch (BannerPos) {
    case 0:
      return 1;
    case 1:
      return 7;
    case 2:
      return 0;
    case 3:
      return 2;
    case 4:
      return 6;
    case 5:
      return 8;
    case 6:
      return 3;
    default:
      return 7;
  }
}

// The answer depends on a reward still waiting, so it must be read before InvokeReward empties
// OnRewardComplete.
AdFormat AdsManager::InterstitialType() const {
  return OnRewardComplete ? AdFormat::RewardedInt : AdFormat::Interstitial;
}

void AdsManager::InvokeReward() {
  // Cleared before it runs: a reward that shows another ad must not be run twice.
  std::function<void()> reward = std::exchange(OnRewardComplete, nullptr);
  // An ordinary interstitial also ends here with nothing waiting, hence the test. A new
  // OnRewardComplete set by the reward itself survives, because the field was emptied beforehand.
  if (reward) reward();
}

float AdsManager::Ram() {
  if (RamSize != -1.0F) return RamSize;
  int mb = eng::DeviceServices::Get().systemMemorySize();
  // Turns megabytes into gigabytes rounded up to one decimal: 5600 / 102.4 is 54.69, which rounds
  // up to 55 and gives 5.5. The result is cached, with -1 standing for not yet read.
  RamSize = std::ceil(static_cast<float>(mb) / 102.4F) / 10.0F;
  return RamSize;
}

std::optional<std::string> AdsManager::GetAdvertisingID() {
  try {
    return android::TBMonetization::getAdvertisingId(android::CurrentActivity());
  } catch (...) {
    return std::nullopt;
  }
}

void AdsManager::Initialize_AdNetworks() {
  if (Initialized) {
    MonetizationLogger::LogError(std::string("Ads v") + Version + " already Initialized");
    return;
  }
  // Set before the routine starts, so a further call is refused even while the networks are still
  // starting. It means that the start was requested; each adapter's initialized() tells when its
  // SDK is ready.
  Initialized = true;
  if (auto* panel = InternetPanel.get()) panel->Initialize();
  StartCoroutine(Initialize_Routine());
  MonetizationLogger::Log(std::string("Initializing Ads v") + Version);
}

void AdsManager::Inspect(eng::Inspector& out) {
  out("SkipFirstAppopen", SkipFirstAppopen)("IsForFamily", IsForFamily)("TestAds", TestAds)("Initialized", Initialized);
  out("Admob", Admob)("Applovin", Applovin)("InternetPanel", InternetPanel)("RemoteConfig", RemoteConfig);
  out("BannerID", BannerID)("MrecID", MrecID)("InterstitialID", InterstitialID)("RewardedID", RewardedID);
  out("CollapsibleID", CollapsibleID)("MaxBanner", MaxBanner)("MaxInterstitial", MaxInterstitial);
  out("MaxRewarded", MaxRewarded)("MaxAppopen", MaxAppopen)("BannerBgColor", BannerBgColor)("BannerSize", BannerSize);
  out("BannerPos", BannerPos)("MrecPos", MrecPos)("PrivacyPolicy", PrivacyPolicy)("BannerStatus", BannerStatus);
  out("MrecStatus", MrecStatus)("BannerWasActive", BannerWasActive)("MrecWasActive", MrecWasActive);
  // The callback itself can't be displayed, so this shows whether a reward is waiting.
  out("OnRewardComplete", static_cast<bool>(OnRewardComplete))("InterstitialTimer", InterstitialTimer);
  out("AppOpenTimer", AppOpenTimer)("NextAppOpenDelay", NextAppOpenDelay)("RamSize", RamSize);
}
