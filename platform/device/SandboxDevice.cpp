/*
 * Answers from settings and keeps a record of requests, with one mutex guarding the record,
 * language and version. A ping is a separate object that copies its settings when started and then
 * only compares clock readings, so later changes to the settings affect new pings alone.
 */
#include "platform/device/SandboxDevice.h"

#include <chrono>

#include "platform/engine/Engine.h"

namespace eng {
namespace {

double NowSeconds() {
  if (Engine* e = Engine::CurrentOrNull()) return e->time().unscaledTime;
  using Clock = std::chrono::steady_clock;
  // Used when no engine is current; its origin is its own, so only differences between readings
  // mean anything.
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

class SandboxPing : public PingProbe {
 public:
  SandboxPing(std::string address, int roundTripMs, bool never)
      : address_(std::move(address)), ms_(roundTripMs), never_(never), start_(NowSeconds()) {}
  [[nodiscard]] bool isDone() const override {
    // The small margin lets a wait that rounding leaves just under 40 ms count as 40.
    return !never_ && (NowSeconds() - start_) * 1000.0 + 1e-6 >= static_cast<double>(ms_);
  }
  // Reports the configured round trip, not the time measured: a 40 ms ping first polled after 55
  // ms still gives 40.
  [[nodiscard]] int time() const override { return isDone() ? ms_ : -1; }
  [[nodiscard]] const std::string& address() const override { return address_; }

 private:
  std::string address_;
  int ms_;
  bool never_;
  double start_;
};

}  // namespace

void SandboxDevice::Vibrate(int milliseconds) {
  std::lock_guard lock(mutex_);
  record_.vibrations.push_back(milliseconds);
}

void SandboxDevice::CancelVibration() {
  std::lock_guard lock(mutex_);
  ++record_.cancels;
}

std::shared_ptr<PingProbe> SandboxDevice::StartPing(const std::string& address) {
  {
    // The lock covers only the record; the ping settings read below are atomics.
    std::lock_guard lock(mutex_);
    record_.pingedAddresses.push_back(address);
  }
  return std::make_shared<SandboxPing>(address, pingMs_.load(), pingNever_.load());
}

std::string SandboxDevice::systemLanguage() const {
  std::lock_guard lock(mutex_);
  return language_;
}

void SandboxDevice::SetSystemLanguage(std::string language) {
  std::lock_guard lock(mutex_);
  language_ = std::move(language);
}

void SandboxDevice::OpenURL(const std::string& url) {
  // The mutex isn't recursive, so an override must not hold it when calling this.
  std::lock_guard lock(mutex_);
  record_.openedUrls.push_back(url);
}

void SandboxDevice::OfferPhoto(const std::string& path) {
  std::lock_guard lock(mutex_);
  record_.offeredPhotos.push_back(path);
}

std::string SandboxDevice::appVersion() const {
  std::lock_guard lock(mutex_);
  return version_;
}

void SandboxDevice::SetAppVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

SandboxDevice::Record SandboxDevice::record() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, which later requests don't change.
  return record_;
}

}  // namespace eng
