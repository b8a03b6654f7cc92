/*
 * Carries work from other threads to the engine's loop: Enqueue stores an action under a lock, and
 * Drain runs the waiting actions in order on its caller's thread. An atomic flag beside the queue
 * lets an idle Drain return without locking. An exception from an action is reported and does not
 * stop the ones behind it.
 */
#include "ads/ThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>

#include "ads/AdConstants.h"
#include "ads/MonetizationLogger.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/Sdks.h"

namespace {

struct Queue {
  // Recursive because Drain holds it while running actions, and an action may itself call Enqueue
  // on the same thread.
  std::recursive_mutex lock;
  std::deque<ThreadDispatcher::Action> adEventsQueue;
};

// Never destroyed: SDK threads may still enqueue while the process exits.
Queue& Q() {
  static auto* q = new Queue();
  return *q;
}

void Report(const std::string& message, const std::string& trace) {
  if (AdConstants::UseLogs()) {
    MonetizationLogger::LogError("Dispatcher : Message = " + message);
    MonetizationLogger::LogError(trace);
  } else {
    sdk::SecondAnalytics().ReportError(trace, "Dispatcher");
  }
}

}  // namespace

void ThreadDispatcher::Initialize() {
  // The load and the store are two steps, which relies on calls coming from one thread.
  if (isInitialized.load(std::memory_order_relaxed)) return;
  isInitialized.store(true, std::memory_order_relaxed);
  eng::Engine& engine = eng::Engine::Current();
  eng::GameObject& go = engine.CreateObject("Thread Dispatcher");
  // Hidden from the hierarchy and never part of a saved scene; it lives for the process.
  go.hiddenInHierarchy = true;
  eng::DontDestroyOnLoad(go);
  go.AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::Enqueue(Action action) {
  Queue& q = Q();
  std::lock_guard guard(q.lock);
  q.adEventsQueue.push_back(std::move(action));
  adEventsQueueEmpty.store(false, std::memory_order_seq_cst);
}

void ThreadDispatcher::Drain() {
  if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
  Queue& q = Q();
  std::lock_guard guard(q.lock);
  // Work that an action enqueues runs in this same loop, so an action that always enqueues another
  // would keep Drain from returning. Other threads wait in Enqueue meanwhile, so actions should be
  // short.
  while (!q.adEventsQueue.empty()) {
    Action action = std::move(q.adEventsQueue.front());
    q.adEventsQueue.pop_front();
    if (action) {
      try {
        action();
      } catch (const std::exception& e) {
        Report(e.what(), std::string(typeid(e).name()) + ": " + e.what());
      } catch (...) {
        Report("unknown exception", "unknown exception");
      }
    }
    adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
}

std::size_t ThreadDispatcher::PendingCount() {
  Queue& q = Q();
  std::lock_guard guard(q.lock);
  return q.adEventsQueue.size();
}

void ThreadDispatcher::Clear() {
  Queue& q = Q();
  std::lock_guard guard(q.lock);
  q.adEventsQueue.clear();
  adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
}
