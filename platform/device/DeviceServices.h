#pragma once
// What the game asks of the phone: vibration, network reachability, the echo-request
// probe, memory size, language, screen sleep, opening links, the app version, and the
// app going to the background and back. One interface, several back-ends: the sandbox
// device (tests and the default run), the desktop device (the window), and later the
// phone's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability : std::uint8_t {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

enum class AppState : std::uint8_t { Foreground, Background };

// One echo request: done once answered; time is the round trip in whole milliseconds
// (-1 while unanswered).
class PingProbe {
 public:
  virtual ~PingProbe() = default;
  [[nodiscard]] virtual bool isDone() const = 0;
  [[nodiscard]] virtual int time() const = 0;
  [[nodiscard]] virtual const std::string& address() const = 0;
};

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  virtual void Vibrate(int milliseconds) = 0;
  virtual void CancelVibration() = 0;
  [[nodiscard]] virtual NetworkReachability internetReachability() const = 0;
  virtual std::shared_ptr<PingProbe> StartPing(const std::string& address) = 0;
  [[nodiscard]] virtual int systemMemorySize() const = 0;        // MB
  [[nodiscard]] virtual std::string systemLanguage() const = 0;  // "English", "German", ...
  // Screen sleep: true keeps the screen on.
  virtual void SetNeverSleep(bool never) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  [[nodiscard]] virtual std::string appVersion() const = 0;
  // A photo the player took is saved at `path` (the game's data folder). A platform may
  // also hand it to the player: the browser offers it as a download, the game's own
  // folder being out of a web player's reach. Elsewhere nothing more happens.
  virtual void OfferPhoto(const std::string& /*path*/) {}

  // App-state notifications. Like the phone's, they may arrive on another thread, so
  // listeners must only hand their work over to the main loop.
  using AppStateListener = std::function<void(AppState)>;
  int AddAppStateListener(AppStateListener listener);
  void RemoveAppStateListener(int id);
  void NotifyAppState(AppState state);

  // The device the game uses; the sandbox device until a back-end sets another.
  static DeviceServices& Get();
  static void Set(std::shared_ptr<DeviceServices> device);

 private:
  std::mutex listenersMutex_;
  std::vector<std::pair<int, AppStateListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace eng
