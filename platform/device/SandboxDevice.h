#pragma once
// A device that answers from settings and records what it was asked: the default for
// tests and headless runs. It never sends a packet: the echo probe answers after the
// configured round trip (measured on the engine's real clock, so the frame driver
// makes it deterministic) or never, as a test chooses.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/DeviceServices.h"

namespace eng {

class SandboxDevice : public DeviceServices {
 public:
  SandboxDevice() = default;

  void Vibrate(int milliseconds) override;
  void CancelVibration() override;
  [[nodiscard]] NetworkReachability internetReachability() const override { return reachability_.load(); }
  std::shared_ptr<PingProbe> StartPing(const std::string& address) override;
  [[nodiscard]] int systemMemorySize() const override { return memoryMB_.load(); }
  [[nodiscard]] std::string systemLanguage() const override;
  void SetNeverSleep(bool never) override { neverSleep_ = never; }
  void OpenURL(const std::string& url) override;
  [[nodiscard]] std::string appVersion() const override;
  void OfferPhoto(const std::string& path) override;

  // Settings a test (or the window's debug keys) changes.
  void SetReachability(NetworkReachability r) { reachability_.store(r); }
  void SetPingRoundTrip(int milliseconds) { pingMs_.store(milliseconds); }
  void SetPingNeverAnswers(bool never) { pingNever_.store(never); }
  void SetSystemMemory(int mb) { memoryMB_.store(mb); }
  void SetSystemLanguage(std::string language);
  void SetAppVersion(std::string version);

  // What was asked.
  struct Record {
    std::vector<int> vibrations;  // milliseconds, in order
    int cancels = 0;
    std::vector<std::string> openedUrls;
    std::vector<std::string> offeredPhotos;
    std::vector<std::string> pingedAddresses;
  };
  [[nodiscard]] Record record() const;
  [[nodiscard]] bool neverSleep() const { return neverSleep_; }

 protected:
  mutable std::mutex mutex_;
  Record record_;

 private:
  std::atomic<NetworkReachability> reachability_{NetworkReachability::ReachableViaLocalAreaNetwork};
  std::atomic<int> pingMs_{40};
  std::atomic<bool> pingNever_{false};
  std::atomic<int> memoryMB_{4096};
  std::string language_ = "English";
  std::string version_ = "1.0";
  bool neverSleep_ = false;
};

}  // namespace eng
