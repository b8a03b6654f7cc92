#pragma once
// Listener lists for buttons, scene notifications and SDK events (main thread only).
// Connect returns a Connection; a ScopedConnection disconnects when it is destroyed,
// so a listener owned by a component cannot fire after the component is gone.
// Listeners may connect or disconnect others while the signal is being emitted.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct SignalCore {
  virtual ~SignalCore() = default;
  virtual void Disconnect(std::size_t id) = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::size_t id) : core_(std::move(core)), id_(id) {}
  void Disconnect() {
    if (auto c = core_.lock()) c->Disconnect(id_);
    core_.reset();
  }
  [[nodiscard]] bool Connected() const { return !core_.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  std::size_t id_ = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT(google-explicit-constructor)
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, Connection{})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, Connection{});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  Signal() : core_(std::make_shared<Core>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection Connect(Fn fn) {
    std::size_t id = ++core_->nextId;
    core_->slots.push_back({id, std::move(fn)});
    return Connection(core_, id);
  }
  // Unity-style names for button listeners.
  Connection AddListener(Fn fn) { return Connect(std::move(fn)); }
  void RemoveAllListeners() { core_->slots.clear(); }

  void Emit(Args... args) const {
    // Keep the core alive and iterate over a snapshot of ids so that listeners may
    // change the list (or destroy the signal's owner) while we emit.
    std::shared_ptr<Core> core = core_;
    std::vector<std::size_t> ids;
    ids.reserve(core->slots.size());
    for (const auto& s : core->slots) ids.push_back(s.id);
    for (std::size_t id : ids) {
      for (auto& s : core->slots) {
        if (s.id == id) {
          Fn fn = s.fn;  // copy: the slot may be erased while it runs
          fn(args...);
          break;
        }
      }
    }
  }
  void Invoke(Args... args) const { Emit(args...); }
  [[nodiscard]] std::size_t size() const { return core_->slots.size(); }

 private:
  struct Slot {
    std::size_t id;
    Fn fn;
  };
  struct Core : detail::SignalCore {
    std::vector<Slot> slots;
    std::size_t nextId = 0;
    void Disconnect(std::size_t id) override {
      std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace eng
