/*
 * Keeps one process-wide listener behind a mutex and calls it, outside the lock, on whichever
 * thread tells a fact.
 */
#include "platform/sdk/SdkWatch.h"

#include <memory>
#include <mutex>

namespace sdk {
namespace {

std::mutex& Mutex() {
  static auto* m = new std::mutex();  // never destroyed: SDK threads may tell during exit
  return *m;
}
std::shared_ptr<std::function<void(const SdkFact&)>>& Listener() {
  static auto* l = new std::shared_ptr<std::function<void(const SdkFact&)>>();
  return *l;
}

}  // namespace

void SdkWatch::Set(std::function<void(const SdkFact&)> listener) {
  std::lock_guard lock(Mutex());
  Listener() = listener ? std::make_shared<std::function<void(const SdkFact&)>>(std::move(listener)) : nullptr;
}

void SdkWatch::Tell(const SdkFact& fact) {
  std::shared_ptr<std::function<void(const SdkFact&)>> l;
  {
    std::lock_guard lock(Mutex());
    // Copying the pointer keeps the listener alive through the call below, even when Set replaces
    // it meanwhile.
    l = Listener();
  }
  if (l) (*l)(fact);
}

}  // namespace sdk
