/*
 * Draws two debug buttons on each GUI pass and turns a click into a new setting on the sandbox
 * device. The two counters pick the button labels and the values sent to the device, so changes go
 * through the Next methods to keep both in step.
 */
#include "app/SandboxDeviceControls.h"

#include "platform/device/SandboxDevice.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/DebugGui.h"

namespace {
constexpr const char* kNet[] = {"Net: Wi-Fi", "Net: carrier", "Net: none"};
constexpr const char* kProbe[] = {"Ping: 40 ms", "Ping: 150 ms", "Ping: never"};
}  // namespace

void SandboxDeviceControls::NextReachability() {
  reachability = (reachability + 1) % 3;
  if (device == nullptr) return;
  using R = eng::NetworkReachability;
  // Same order as kNet, since one index picks from both; after 2 (none) the next click wraps to 0
  // (Wi-Fi).
  const R values[] = {R::ReachableViaLocalAreaNetwork, R::ReachableViaCarrierDataNetwork, R::NotReachable};
  device->SetReachability(values[reachability]);
}

void SandboxDeviceControls::NextProbe() {
  probe = (probe + 1) % 3;
  if (device == nullptr) return;
  // Both settings are sent on every click, so leaving state 2 also clears the never-answers flag.
  device->SetPingNeverAnswers(probe == 2);
  device->SetPingRoundTrip(probe == 1 ? 150 : 40);
}

void SandboxDeviceControls::OnGUI() {
  eng::ui::DebugGui::SetColor({1, 1, 1, 0.7F});
  // The pair spans 178 + 170 = 348 pixels, so 364 leaves 16 at the right edge; a 1280 wide screen
  // gives x = 916.
  const float x = topRight ? static_cast<float>(eng::Screen::width()) - 364.0F : 8.0F;
  if (eng::ui::DebugGui::Button({x, 8, 170, 34}, kNet[reachability])) NextReachability();
  if (eng::ui::DebugGui::Button({x + 178, 8, 170, 34}, kProbe[probe])) NextProbe();
  eng::ui::DebugGui::SetColor({1, 1, 1, 1});
}

void SandboxDeviceControls::Inspect(eng::Inspector& out) {
  out("reachability", reachability)("probe", probe)("topRight", topRight);
}
