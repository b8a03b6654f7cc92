#pragma once
// Runs work handed over by SDK threads on the main loop: every SDK callback packs its
// work into an action and enqueues it; the dispatcher's object drains the queue once
// per frame, in the late-frame phase, in arrival order.
//
// The state is one set per process. The drain holds the (re-entrant) lock while the
// actions run: an action may enqueue more work, which runs in the same drain, but it
// must never wait for a thread that is itself trying to enqueue. A frame with nothing
// queued costs one atomic flag read: no lock, no allocation.

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/engine/Component.h"

class ThreadDispatcher : public eng::Component {
 public:
  using Action = std::function<void()>;

  // Main thread: creates the hidden "Thread Dispatcher" object once.
  static void Initialize();
  // Any thread. A null action is accepted and skipped by the drain.
  static void Enqueue(Action action);
  // The late-frame drain (public for benchmarks; the game never calls it directly).
  static void Drain();

  [[nodiscard]] static bool IsInitialized() { return isInitialized.load(std::memory_order_relaxed); }
  [[nodiscard]] static std::size_t PendingCount();
  // Drops every queued action (test isolation).
  static void Clear();

  void LateUpdate() override { Drain(); }
  void OnDisable() override { isInitialized.store(false, std::memory_order_relaxed); }

 private:
  // Written under the lock with a sequentially consistent store (a full barrier);
  // read by the drain without the lock. A stale true only delays work by a frame.
  static inline std::atomic<bool> adEventsQueueEmpty{true};
  static inline std::atomic<bool> isInitialized{false};
};
