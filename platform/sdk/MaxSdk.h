#pragma once
// The simulated AppLovin MAX SDK: the surface the MAX adapter relies on. Ads are kept
// by the SDK keyed by ad unit; events are global per format and carry the ad unit.
// Every event is raised on the SDK thread (AdSimulator.h).

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/SdkEvent.h"

namespace sdk::max {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;  // the mediated network that served the ad
  std::string placement;
  double revenue = 0;  // US dollars
  std::string revenuePrecision = "estimated";
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string label = "coins";
  int amount = 1;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized = true;
};

// MAX's own position numbering.
enum class BannerPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
};

// The events of one format (the received-reward event only fires for rewarded ads).
struct AdEvents {
  SdkEvent<std::string, AdInfo> OnAdLoadedEvent;
  SdkEvent<std::string, ErrorInfo> OnAdLoadFailedEvent;
  SdkEvent<std::string, AdInfo> OnAdDisplayedEvent;
  SdkEvent<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  SdkEvent<std::string, AdInfo> OnAdHiddenEvent;
  SdkEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
  SdkEvent<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
};

// What the game asked of a banner (tests).
struct BannerRecord {
  std::string adUnit;
  BannerPosition position = BannerPosition::BottomCenter;
  bool autoRefresh = false;
  Extras extras;
  std::optional<Color> background;
  std::optional<float> width;
  bool visible = false;
  bool loaded = false;
};

class MaxSdk : public AdSimulator {
 public:
  explicit MaxSdk(SdkMode mode = SdkMode::Manual, SandboxAdSettings settings = SandboxAdSettings::Defaults());
  ~MaxSdk() override;

  // --- Start-up ---
  SdkEvent<SdkConfiguration> OnSdkInitializedEvent;
  void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids);
  void SetVerboseLogging(bool on);
  void SetSdkKey(std::string key);
  void InitializeSdk(std::vector<std::string> adUnits);
  void SetHasUserConsent(bool consent);

  // --- Banners ---
  AdEvents Banner;
  void CreateBanner(const std::string& adUnit, BannerPosition position);
  void StartBannerAutoRefresh(const std::string& adUnit);
  void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
  void SetBannerBackgroundColor(const std::string& adUnit, Color color);
  void SetBannerWidth(const std::string& adUnit, float width);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  void DestroyBanner(const std::string& adUnit);

  // --- Full-screen ads ---
  AdEvents Interstitial;
  AdEvents Rewarded;
  AdEvents AppOpen;
  void LoadInterstitial(const std::string& adUnit) { Load("Interstitial", adUnit); }
  [[nodiscard]] bool IsInterstitialReady(const std::string& adUnit) const { return IsReady("Interstitial", adUnit); }
  void ShowInterstitial(const std::string& adUnit, const std::string& placement = {},
                        const std::string& customData = {}) {
    Show("Interstitial", adUnit, placement, customData);
  }
  void LoadRewardedAd(const std::string& adUnit) { Load("Rewarded", adUnit); }
  [[nodiscard]] bool IsRewardedAdReady(const std::string& adUnit) const { return IsReady("Rewarded", adUnit); }
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {},
                      const std::string& customData = {}) {
    Show("Rewarded", adUnit, placement, customData);
  }
  void LoadAppOpenAd(const std::string& adUnit) { Load("AppOpen", adUnit); }
  [[nodiscard]] bool IsAppOpenAdReady(const std::string& adUnit) const { return IsReady("AppOpen", adUnit); }
  void ShowAppOpenAd(const std::string& adUnit, const std::string& placement = {}, const std::string& customData = {}) {
    Show("AppOpen", adUnit, placement, customData);
  }

  // --- What was asked (tests) ---
  struct StartRecord {
    std::vector<std::string> testDevices;
    std::optional<bool> verbose;
    std::string sdkKey;
    std::vector<std::string> adUnits;
    std::optional<bool> hasUserConsent;
    int initializeCalls = 0;
  };
  [[nodiscard]] StartRecord startRecord() const;
  [[nodiscard]] std::optional<BannerRecord> banner(const std::string& adUnit) const;
  [[nodiscard]] int bannersCreated() const;
  [[nodiscard]] std::vector<std::string> shows() const;  // "Interstitial:<unit>", in order

  // --- Manual releases (tests) ---
  bool CompleteInitialization();
  // The network name that later ad information carries.
  void SetNetworkName(std::string name);

 private:
  // MAX personalises a load when the app has said the user consented.
  [[nodiscard]] bool Personalised(const Extras& extras) const override;
  void Load(const std::string& format, const std::string& adUnit);
  [[nodiscard]] bool IsReady(const std::string& format, const std::string& adUnit) const;
  void Show(const std::string& format, const std::string& adUnit, const std::string& placement,
            const std::string& customData);
  void LoadBanner(const std::string& adUnit, double delay);
  AdEvents& EventsOf(const std::string& format);
  AdInfo Info(const std::string& format, const std::string& adUnit, double revenue) const;

  struct BannerState {
    BannerRecord record;
    std::uint64_t slot = 0;
    std::uint64_t generation = 0;  // a destroyed and re-created banner ignores old answers
  };
  mutable std::mutex stateMutex_;
  StartRecord start_;
  bool initPending_ = false;
  std::map<std::string, BannerState> banners_;
  std::map<std::string, bool> ready_;  // "format:unit"
  std::vector<std::string> shows_;
  std::string networkName_ = "AppLovin";
  int bannersCreated_ = 0;
  std::uint64_t bannerGeneration_ = 0;
};

}  // namespace sdk::max
