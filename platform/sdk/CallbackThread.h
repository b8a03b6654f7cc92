#pragma once
// The thread on which a simulated SDK raises its events, as the real SDKs do from
// threads of their own. Work runs one piece at a time, in the order it falls due;
// delays are real (steady-clock) seconds.
//
// A soak plays the game faster than real time: it switches every SDK thread to the
// simulated clock, on which delays are seconds of that clock and nothing runs until
// AdvanceSimulatedClock releases it; each advance then runs, one thread after the other,
// all the work that has fallen due (PostAndWait work runs at once, whatever the clock).
// Same posts, same order: a seeded soak plays the same way on every run.
//
// Where the game has no threads (a browser page: platform/engine/Threads.h), a
// CallbackThread made then starts none: its work waits for the main loop, which runs
// what has fallen due once a frame (RunDueWork, before the frame), one such "thread"
// after the other in the order they were made. The SDKs' callbacks then arrive between
// frames, as timers of the page would bring them; PostAndWait and Flush run the work at
// once, on the caller's (the only) thread.
//
// Deadlock rule: the main thread must never wait for this thread (Flush, PostAndWait)
// from inside a dispatcher action, because the SDK thread may itself be waiting to
// enqueue into that dispatcher. Tests call them between frames.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

class CallbackThread {
 public:
  explicit CallbackThread(std::string name);
  ~CallbackThread();  // drops work not yet due and joins
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Drops work not yet run and joins; later posts are dropped. Idempotent.
  void Stop();

  void Post(std::function<void()> fn, double delaySeconds = 0.0);
  // Runs fn on this thread and returns once it has run (with everything posted before it).
  void PostAndWait(std::function<void()> fn);
  // Waits until every piece of work that is due now has run.
  void Flush();
  // Threaded: the caller is this thread. On the main loop: the caller is this thread's
  // work, running now.
  [[nodiscard]] bool OnThisThread() const {
    return onMainLoop_ ? running_ : std::this_thread::get_id() == thread_.get_id();
  }
  [[nodiscard]] const std::string& name() const { return name_; }

  // The simulated clock for every SDK thread. Switch it before the threads that use it
  // get work (the soak switches it before it installs its SDKs), and back after they
  // are gone.
  static void UseSimulatedClock(bool on);
  [[nodiscard]] static bool SimulatedClock();
  // Main thread, between frames: moves the simulated clock on and runs what is due.
  static void AdvanceSimulatedClock(double seconds);
  // Seconds of the clock the threads run on (steady or simulated).
  [[nodiscard]] static double NowSeconds();
  // Without threads: the main loop, once a frame, runs every piece of work of every
  // CallbackThread that is due on their clock (the simulated clock's advance does that
  // by itself). With threads: nothing, their threads run it.
  static void RunDueWork();

 private:
  using Clock = std::chrono::steady_clock;
  struct Work {
    std::function<void()> fn;
    bool urgent = false;  // PostAndWait: runs even while the simulated clock holds
  };
  static Clock::time_point Now();
  void Run();
  // Simulated clock: runs what is due, waits until it has run.
  void Release();
  // Without threads: runs here what is due now, one piece after the other.
  void RunDueHere();
  // Without threads: runs one piece of work here as the thread would (errors logged).
  void RunHere(std::function<void()>& fn);
  // Without threads: RunDueHere on every live CallbackThread made without one.
  static void RunDueOnMainLoop();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  // Keyed by (due time, sequence number): equal due times keep their posting order.
  std::map<std::pair<Clock::time_point, std::uint64_t>, Work> work_;
  std::uint64_t nextSeq_ = 0;
  bool running_ = false;  // a piece of work is executing now
  bool stop_ = false;
  bool released_ = false;    // simulated clock: due work may run now
  bool onMainLoop_ = false;  // made without threads: no thread_, the main loop runs the work
  std::thread thread_;
};

}  // namespace sdk
