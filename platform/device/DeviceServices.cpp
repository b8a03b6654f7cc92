/*
 * Holds the process-wide current device and the listener list that back-ends inherit, each under
 * its own mutex. Passing null to Set installs a fresh sandbox device, so Get has one to return.
 */
#include "platform/device/DeviceServices.h"

#include <algorithm>

#include "platform/device/SandboxDevice.h"

namespace eng {
namespace {
std::mutex g_deviceMutex;
std::shared_ptr<DeviceServices>& Slot() {
  // Never freed, so Get still works while other statics are being destroyed at exit.
  static auto* slot = new std::shared_ptr<DeviceServices>(std::make_shared<SandboxDevice>());
  return *slot;
}
}  // namespace

DeviceServices& DeviceServices::Get() {
  std::lock_guard lock(g_deviceMutex);
  return *Slot();
}

void DeviceServices::Set(std::shared_ptr<DeviceServices> device) {
  std::lock_guard lock(g_deviceMutex);
  Slot() = device ? std::move(device) : std::make_shared<SandboxDevice>();
}

int DeviceServices::AddAppStateListener(AppStateListener listener) {
  std::lock_guard lock(listenersMutex_);
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void DeviceServices::RemoveAppStateListener(int id) {
  std::lock_guard lock(listenersMutex_);
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void DeviceServices::NotifyAppState(AppState state) {
  // Listeners run from a copy, outside the lock, so they may add or remove listeners without
  // deadlock.
  std::vector<AppStateListener> copy;
  {
    std::lock_guard lock(listenersMutex_);
    for (auto& [id, fn] : listeners_) copy.push_back(fn);
  }
  for (auto& fn : copy) fn(state);
}

}  // namespace eng
