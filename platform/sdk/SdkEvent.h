#pragma once
// Event lists of the simulated SDKs. Unlike eng::Signal these may be raised on an SDK
// thread while the main thread adds or removes listeners: the list is copied under a
// lock and the listeners run outside it, so a listener may remove itself (or others)
// while it runs. A listener removed during a raise may still be called once by that
// raise, as with the real SDKs.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class SdkEvent {
 public:
  using Fn = std::function<void(Args...)>;

  SdkEvent() = default;
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  // Returns an id for Remove; ids start at 1, so 0 can mean "not subscribed".
  int Add(Fn fn) {
    std::lock_guard lock(mutex_);
    int id = ++nextId_;
    slots_.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(slots_, [id](const auto& s) { return s.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    slots_.clear();
  }
  [[nodiscard]] std::size_t size() const {
    std::lock_guard lock(mutex_);
    return slots_.size();
  }
  void Raise(Args... args) const {
    std::vector<Fn> copy;
    {
      std::lock_guard lock(mutex_);
      copy.reserve(slots_.size());
      for (const auto& s : slots_) copy.push_back(s.second);
    }
    for (auto& fn : copy) fn(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Fn>> slots_;
  int nextId_ = 0;
};

}  // namespace sdk
