#pragma once
// The ping check before an interstitial: one echo request to the ping target, given up
// once the accumulated waiting time reaches timeOut, and counted as a connection only
// below ping - 20 ms (110 ms with the defaults). Waits are in game time, so a check
// does not advance while the time scale is 0.

#include <functional>
#include <memory>
#include <string>

#include "platform/device/DeviceServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class InternetConnectivity : public eng::Component {
 public:
  using Callback = std::function<void(bool available, std::shared_ptr<eng::PingProbe> probe)>;

  static inline eng::Ref<InternetConnectivity> _instance;  // the first one created

  float timeOut = 1.0F;  // seconds of accumulated frame time
  int ping = 130;        // milliseconds
  float tempTime = 0.0F;
  bool busy = false;
  // A public DNS server's IPv4 address (the monetization settings' "PingTarget"); the
  // sandbox device answers for it without sending anything.
  std::string pingTarget;

  void Awake() override;
  void Inspect(eng::Inspector& out) override;
  // A check already under way drops this request: its callback is never invoked.
  void CheckInternetConnection(Callback action);
  eng::Routine StartPing(std::string ip, Callback action);
  void PingFinished(std::shared_ptr<eng::PingProbe> p, const Callback& action);
};
