#include "platform/web/WebDevice.h"

#include "platform/device/DesktopDevice.h"
#include "platform/engine/Log.h"
#include "platform/web/WebPage.h"

namespace web {

WebDevice::WebDevice() {
  // navigator.deviceMemory is rounded to a power of two and capped at 8 GB, and only some
  // browsers give it; without it the sandbox's 4 GB stands.
  if (const int mb = DeviceMemoryMB(); mb > 0) SetSystemMemory(mb);
  SetSystemLanguage(eng::DesktopDevice::LanguageOf(LanguageTag()));
}

void WebDevice::Vibrate(int milliseconds) {
  SandboxDevice::Vibrate(milliseconds);
  VibrateFor(milliseconds);
}

void WebDevice::CancelVibration() {
  SandboxDevice::CancelVibration();
  VibrateFor(0);
}

void WebDevice::OpenURL(const std::string& url) {
  SandboxDevice::OpenURL(url);
  if (!eng::DesktopDevice::IsWebLink(url)) {
    eng::Debug::LogWarning(eng::Str("Refused to open \"", url, "\": not a web link"));
    return;
  }
  OpenInNewTab(url);
}

void WebDevice::OfferPhoto(const std::string& path) {
  SandboxDevice::OfferPhoto(path);
  OfferDownload(path, "salon-photo.png");
}

}  // namespace web
