#pragma once
// The ad settings that can change without an app update. Its JSON form (the cache
// under "RemoteValues" and the remote "AdsSettings" value) is one object with the
// field names as keys, in declaration order, without whitespace.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AdsRemoteSettings {
  bool ShowMediationOn2GB = false;
  bool ShowInternetPopup = true;
  bool UseInAppReviewSDK = true;
  bool ShowFakeRatingPanel = true;
  bool UseAdmobSDK = true;
  bool UseAdmobAppopen = true;
  bool UseAdmobCollapsible = true;
  std::int32_t NextInterstitialDelay = 20;  // seconds
  std::int32_t BannerRefreshRate = 10;      // seconds
  std::int32_t MRecRefreshRate = 10;        // seconds

  [[nodiscard]] std::string ToJson() const;
  // None when the text is not a JSON object. A missing key, or a value of the wrong
  // type (each logged), keeps the field's default; unknown keys are ignored.
  static std::optional<AdsRemoteSettings> FromJson(std::string_view text);

  bool operator==(const AdsRemoteSettings&) const = default;
};
