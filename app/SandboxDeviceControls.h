#pragma once
// Debug buttons in a top corner of the window for the sandbox device: switch network
// reachability (Wi-Fi, carrier data, none) and the echo probe (fast, slow, never
// answers), to watch the no-internet panel, the ping check and the offline toasts.

#include "platform/engine/Component.h"

namespace eng {
class SandboxDevice;
}

class SandboxDeviceControls : public eng::Component {
 public:
  eng::SandboxDevice* device = nullptr;  // the installed sandbox device; lives for the run

  void Inspect(eng::Inspector& out) override;
  void OnGUI() override;

  int reachability = 0;   // 0 Wi-Fi, 1 carrier, 2 none
  int probe = 0;          // 0 fast (40 ms), 1 slow (150 ms), 2 never answers
  bool topRight = false;  // in the top-right corner instead (the game's scenes have buttons top left)
  void NextReachability();
  void NextProbe();
};
