#pragma once
// The device behind a browser page: the sandbox's network and echo probe (a page sends
// nothing anywhere for the game), the memory and language the browser tells, the
// browser's vibration (phones that have it), links in a new tab of the browser, and the
// player's photo offered as a download.

#include "platform/device/SandboxDevice.h"

namespace web {

class WebDevice : public eng::SandboxDevice {
 public:
  WebDevice();
  void Vibrate(int milliseconds) override;
  void CancelVibration() override;
  // Web links only, each in a new tab (the browser lets a page open one within a few
  // seconds of the player's touch, which the game's buttons answer in the next frame).
  void OpenURL(const std::string& url) override;
  void OfferPhoto(const std::string& path) override;
};

}  // namespace web
