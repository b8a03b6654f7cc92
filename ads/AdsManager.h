#pragma once
// The one component through which the game, the monetization panels and the two
// network adapters reach advertising. Its authoring fields come from the scene (and
// the monetization settings file); the status flags and timers are kept by its ad
// operations. Everything runs on the main loop except OnAppStateChanged.
//
// Timers are values of the game clock (eng::Time::time(), seconds since start): an
// interstitial shows only while the clock is past InterstitialTimer, an app-open ad
// only while it is past AppOpenTimer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/sdk/AdmobSdk.h"

class AdNetworkAdmob;
class AdNetworkAppLovin;
class AdmobConsentController;
class InternetPanelManager;
class FetchAdsRemoteSettings;
struct AdsRemoteSettings;
enum class AdFormat : int;

class AdsManager : public eng::Component {
 public:
  static constexpr const char* Version = "3.0.0";
  static constexpr const char* Release_Date = "June 07, 2024";

  enum class BannerWidth : int { Full = 0, Half = 1 };  // Half: a MAX banner 320 wide
  using AppState = sdk::admob::AppState;

  static inline eng::Ref<AdsManager> Instance;

  // --- Authoring ---
  bool SkipFirstAppopen = true;
  bool IsForFamily = false;
  bool TestAds = false;
  bool Initialized = false;  // code: the networks' start-up has begun
  eng::Ref<AdNetworkAdmob> Admob;
  eng::Ref<AdNetworkAppLovin> Applovin;
  eng::Ref<AdmobConsentController> ConsentSettings;
  eng::Ref<InternetPanelManager> InternetPanel;
  eng::Ref<FetchAdsRemoteSettings> RemoteConfig;
  std::string AppID;
  std::string BannerID;
  std::string MrecID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string CollapsibleID;
  std::string MaxSDKKey;
  std::string MaxBanner;
  std::string MaxInterstitial;
  std::string MaxRewarded;
  std::string MaxAppopen;
  eng::Color BannerBgColor{0, 0, 0, 1};
  BannerWidth BannerSize = BannerWidth::Full;
  int BannerPos = 1;  // banner position code (AdMob numbering), bottom centre
  int MrecPos = 4;    // bottom left
  std::string PrivacyPolicy;

  // --- State ---
  bool BannerStatus = false;
  bool MrecStatus = false;
  bool BannerWasActive = false;
  bool MrecWasActive = false;
  std::function<void()> OnMaxBannerLoaded;
  std::function<void()> OnMaxBannerFailed;
  std::function<void()> OnRewardComplete;
  float InterstitialTimer = 0;  // game-clock seconds
  float AppOpenTimer = 0;       // game-clock seconds
  int NextAppOpenDelay = 5;     // seconds
  float RamSize = -1;           // gigabytes; -1: not measured yet

  // --- Configuration and small services ---
  // The remote settings record in use; read from the cache or the defaults on first use.
  static AdsRemoteSettings& RemoteSettings();
  static void SetRemoteSettings(const AdsRemoteSettings& settings);
  // Forgets the record in memory (a new run; tests).
  static void ResetRemoteSettings();

  [[nodiscard]] int MaxBannerPos() const;
  [[nodiscard]] AdFormat InterstitialType() const;
  void InvokeReward();
  float Ram();
  // The device's advertising id, or none when the device library fails.
  static std::optional<std::string> GetAdvertisingID();

  // --- Operations for callers (the game, the panels, the adapters) ---
  bool HasInterstitial();
  void ShowInterstitial(const std::string& placementName);
  void ShowInterstitial(std::function<void()> onReward, const std::string& placementName);
  void ShowRewarded(std::function<void()> UserReward, const std::string& placementName);
  bool HasRewarded();
  bool HasAnyRewarded();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void HideAllBanners();
  void ResumeAllBanners();
  void RepositionBanner(int pos, BannerWidth width);
  void ShowCollapsibleBanner();
  void HideCollapsibleBanner();
  void DestroyCollapsibleBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void RepositionMREC(int newPos);
  void VisitPrivacyPolicy();
  void SetAppOpenAutoShow(bool value);
  // Any thread: on foreground, the app-open show is handed to the main loop.
  void OnAppStateChanged(AppState state);
  void ExtendAppOpenTime();
  void ExtendInterstitialTime();
  void ResetInterstitialTime();
  void Initialize_AdNetworks();
  static void ApplyConsentSettings();

  // The MAX banner callbacks that the start-up installs when MAX may run.
  void InstallMaxBannerCallbacks();

  // --- Lifecycle ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;

  // The app-state hand-over, usable from the SDK's notifier thread.
  static void HandleAppState(eng::Ref<AdsManager> manager, AppState state);

 private:
  [[nodiscard]] bool isFirstLaunch();
  void ExtendAdsTime();
  void PacedInterstitialShow();
  void ShowAppOpen();
  // The start-up sequence (real time): connectivity, remote fetch, consent, then MAX,
  // analytics and AdMob one second apart, then the start-up events.
  eng::Routine Initialize_Routine();
  eng::Routine WaitForInternet();
  eng::Routine Gather_Consent();
  bool MaxShouldInitialize();
  void ReportAnalytics();

  static inline std::shared_ptr<AdsRemoteSettings> m_Remote;
  // The start-up has handed the consent settings to the SDKs: a consent answer that
  // comes later hands them over again.
  bool consentApplied_ = false;
  // How many popups and full-screen ads hide the banners now (HideAllBanners without its
  // ResumeAllBanners yet): the wish remembered in BannerWasActive is the one from before
  // the first of them, or the game's own latest while they are up.
  int bannerHolds_ = 0;
  void HideBannerNow();
  // Real seconds a wanted banner has been missing from both networks (the MAX banner and
  // its stand-by both failed to load).
  float standByWait_ = 0.0F;
};
