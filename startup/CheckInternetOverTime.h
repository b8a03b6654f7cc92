#pragma once
// Polls reachability about once a second of real time and reports changes. The first
// poll comes 2 s after creation (the timer starts at -1).

#include <functional>

#include "platform/engine/Component.h"

class CheckInternetOverTime : public eng::Component {
 public:
  std::function<void(bool)> statusChanged;
  float timer = -1.0F;  // real seconds since the last poll
  void Inspect(eng::Inspector& out) override;
  bool status = true;

  void SetCallback(std::function<void(bool)> onStatusChange) { statusChanged = std::move(onStatusChange); }
  void Update() override;
};
