#include "platform/sdk/CallbackThread.h"

#include <exception>

#include "platform/engine/Log.h"

namespace sdk {

CallbackThread::CallbackThread(std::string name) : name_(std::move(name)) {
  thread_ = std::thread([this] { Run(); });
}

CallbackThread::~CallbackThread() { Stop(); }

void CallbackThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    work_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable() && !OnThisThread()) thread_.join();
}

void CallbackThread::Post(std::function<void()> fn, double delaySeconds) {
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    work_.emplace(std::make_pair(due, nextSeq_++), std::move(fn));
  }
  wake_.notify_all();
}

void CallbackThread::PostAndWait(std::function<void()> fn) {
  if (OnThisThread()) {
    fn();
    return;
  }
  bool ran = false;
  std::unique_lock lock(mutex_);
  if (stop_) return;
  work_.emplace(std::make_pair(Clock::now(), nextSeq_++), [&ran, fn = std::move(fn), this] {
    fn();
    std::lock_guard inner(mutex_);
    ran = true;
  });
  wake_.notify_all();
  idle_.wait(lock, [&] { return ran || stop_; });
}

void CallbackThread::Flush() {
  if (OnThisThread()) return;
  std::unique_lock lock(mutex_);
  auto now = Clock::now();
  idle_.wait(lock, [&] { return stop_ || ((work_.empty() || work_.begin()->first.first > now) && !running_); });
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
    if (const Clock::time_point due = it->first.first; due > Clock::now()) {
      idle_.notify_all();
      // A copy: Stop() may drop the entry while this waits, and the wait reads the time
      // again when it wakes.
      wake_.wait_until(lock, due);
      continue;
    }
    auto fn = std::move(it->second);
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
