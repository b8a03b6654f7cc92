#include "platform/sdk/CallbackThread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"

namespace sdk {
namespace {

std::atomic<bool> g_simulated{false};
std::atomic<std::int64_t> g_simulatedNanos{0};

// Every live thread, for the simulated clock's advance.
std::mutex& RegistryMutex() {
  static auto* m = new std::mutex();  // never destroyed: threads may outlive main's statics
  return *m;
}
std::vector<CallbackThread*>& Registry() {
  static auto* r = new std::vector<CallbackThread*>();
  return *r;
}

bool Registered(const CallbackThread* t) {
  std::lock_guard lock(RegistryMutex());
  return std::find(Registry().begin(), Registry().end(), t) != Registry().end();
}

}  // namespace

CallbackThread::CallbackThread(std::string name) : name_(std::move(name)), onMainLoop_(!eng::threads::Available()) {
  {
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
  }
  if (!onMainLoop_) thread_ = std::thread([this] { Run(); });
}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(RegistryMutex());
    std::erase(Registry(), this);
  }
  Stop();
}

void CallbackThread::UseSimulatedClock(bool on) { g_simulated.store(on); }
bool CallbackThread::SimulatedClock() { return g_simulated.load(); }

CallbackThread::Clock::time_point CallbackThread::Now() {
  if (g_simulated.load()) return Clock::time_point(std::chrono::nanoseconds(g_simulatedNanos.load()));
  return Clock::now();
}

double CallbackThread::NowSeconds() { return std::chrono::duration<double>(Now().time_since_epoch()).count(); }

void CallbackThread::AdvanceSimulatedClock(double seconds) {
  if (!g_simulated.load()) return;
  g_simulatedNanos.fetch_add(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(std::max(seconds, 0.0)))
          .count());
  {
    std::lock_guard lock(RegistryMutex());
    for (CallbackThread* t : Registry()) {
      if (!t->onMainLoop_) t->Release();
    }
  }
  RunDueOnMainLoop();
}

void CallbackThread::RunDueWork() {
  // On the simulated clock only its advance moves time on.
  if (!g_simulated.load()) RunDueOnMainLoop();
}

void CallbackThread::RunDueOnMainLoop() {
  std::vector<CallbackThread*> threads;
  {
    std::lock_guard lock(RegistryMutex());
    for (CallbackThread* t : Registry()) {
      if (t->onMainLoop_) threads.push_back(t);
    }
  }
  // One thread's work may end another (an SDK torn down in a callback): each is looked
  // up again before it runs.
  for (CallbackThread* t : threads) {
    if (Registered(t)) t->RunDueHere();
  }
}

void CallbackThread::RunDueHere() {
  const Clock::time_point now = Now();
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      if (stop_ || work_.empty() || work_.begin()->first.first > now) return;
      fn = std::move(work_.begin()->second.fn);
      work_.erase(work_.begin());
    }
    RunHere(fn);
  }
}

void CallbackThread::RunHere(std::function<void()>& fn) {
  // Work that runs more work of its own thread at once (PostAndWait from inside) runs
  // it inline, as on the thread itself.
  const bool outer = !running_;
  running_ = true;
  try {
    fn();
  } catch (const std::exception& e) {
    eng::Debug::LogError(eng::Str(name_, ": callback threw: ", e.what()));
  } catch (...) {
    eng::Debug::LogError(eng::Str(name_, ": callback threw"));
  }
  if (outer) running_ = false;
}

void CallbackThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    work_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (!onMainLoop_ && thread_.joinable() && !OnThisThread()) thread_.join();
}

void CallbackThread::Post(std::function<void()> fn, double delaySeconds) {
  auto due = Now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    work_.emplace(std::make_pair(due, nextSeq_++), Work{std::move(fn), false});
  }
  wake_.notify_all();
}

void CallbackThread::PostAndWait(std::function<void()> fn) {
  if (OnThisThread()) {
    fn();
    return;
  }
  if (onMainLoop_) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    // After what is due before it, as on the thread; on the simulated clock it runs at
    // once, as there, however much waits for the clock's advance.
    if (!g_simulated.load()) RunDueHere();
    RunHere(fn);
    return;
  }
  bool ran = false;
  std::unique_lock lock(mutex_);
  if (stop_) return;
  work_.emplace(std::make_pair(Now(), nextSeq_++), Work{[&ran, fn = std::move(fn), this] {
                                                          fn();
                                                          std::lock_guard inner(mutex_);
                                                          ran = true;
                                                        },
                                                        true});
  wake_.notify_all();
  idle_.wait(lock, [&] { return ran || stop_; });
}

void CallbackThread::Flush() {
  if (OnThisThread()) return;
  if (onMainLoop_) {
    RunDueHere();
    return;
  }
  if (g_simulated.load()) {
    Release();
    return;
  }
  std::unique_lock lock(mutex_);
  auto now = Clock::now();
  idle_.wait(lock, [&] { return stop_ || ((work_.empty() || work_.begin()->first.first > now) && !running_); });
}

void CallbackThread::Release() {
  if (OnThisThread()) return;
  if (onMainLoop_) {
    RunDueHere();
    return;
  }
  std::unique_lock lock(mutex_);
  if (stop_) return;
  released_ = true;
  wake_.notify_all();
  const Clock::time_point now = Now();
  idle_.wait(lock, [&] { return stop_ || ((work_.empty() || work_.begin()->first.first > now) && !running_); });
  released_ = false;
}

void CallbackThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (work_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto it = work_.begin();
    if (g_simulated.load()) {
      // Only what the clock's advance releases runs, and what a caller waits for.
      if (!released_ || it->first.first > Now()) {
        it = std::find_if(work_.begin(), work_.end(), [](const auto& w) { return w.second.urgent; });
        if (it == work_.end()) {
          idle_.notify_all();
          wake_.wait(lock);
          continue;
        }
      }
    } else if (const Clock::time_point due = it->first.first; due > Clock::now()) {
      idle_.notify_all();
      // A copy: Stop() may drop the entry while this waits, and the wait reads the time
      // again when it wakes.
      wake_.wait_until(lock, due);
      continue;
    }
    auto fn = std::move(it->second.fn);
    work_.erase(it);
    running_ = true;
    lock.unlock();
    try {
      fn();
    } catch (const std::exception& e) {
      eng::Debug::LogError(eng::Str(name_, ": callback threw: ", e.what()));
    } catch (...) {
      eng::Debug::LogError(eng::Str(name_, ": callback threw"));
    }
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace sdk
