#pragma once
// Timed sequences as C++20 coroutines.
//
//   eng::Routine MainController::ClearBubbles() {
//     co_await eng::WaitForSeconds{0.01F};      // game time (stops at time scale 0)
//     co_await eng::WaitForSecondsRealtime{4};  // real time
//     co_await eng::NextFrame{};                // resume in the next frame
//     co_await eng::WaitForEndOfFrame{};        // after this frame has been drawn
//     co_await eng::WaitUntil{[&] { return ready; }};
//     co_await OtherRoutine();                  // run a nested routine to its end
//     co_await otherCoroutineHandle;            // wait for a sequence started elsewhere
//   }
//   StartCoroutine(ClearBubbles());
//
// A routine runs only when started on a component, which owns it; it runs at once up to
// its first wait. Waits resume in the sequences phase of a later frame (end-of-frame
// waits in the same frame's end-of-frame phase). Parameters are copied into the
// coroutine frame: pass values, not references to temporaries.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Compat.h"  // the coroutine types (coro::)
#include "platform/engine/Object.h"

namespace eng {

class Component;
class Scheduler;

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

// Handle to a started sequence.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  [[nodiscard]] std::uint64_t id() const { return id_; }
  [[nodiscard]] bool IsRunning() const;

 private:
  std::uint64_t id_ = 0;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, While, Sequence };

struct SeqEntry {
  std::uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Handle owner;
  Component* ownerPtr = nullptr;
  coro::coroutine_handle<> root;
  coro::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> condition;
  std::uint64_t waitFor = 0;
  std::uint64_t suspendFrame = 0;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  std::exception_ptr error;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using handle_type = coro::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    detail::SeqEntry* entry;
    detail::WaitKind kind;
    double amount = 0.0;
    std::function<bool()> condition;
    std::uint64_t waitFor = 0;
    static bool await_ready() noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
  };

  // Owns the nested routine's frame until the outer routine goes on past it.
  struct NestedAwaiter {
    handle_type child;
    detail::SeqEntry* entry;
    NestedAwaiter(handle_type c, detail::SeqEntry* e) : child(c), entry(e) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})), entry(o.entry) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(NestedAwaiter&&) = delete;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    static bool await_ready() noexcept { return false; }
    // Runs the nested routine up to its first wait; false (go on at once) when it ended.
    bool await_suspend(coro::coroutine_handle<> parent) noexcept;
    void await_resume();
  };

  // The hand-overs between a routine and the routine it awaits are plain calls, not
  // symmetric transfer (an await_suspend returning the next handle): in WebAssembly that
  // needs tail calls, which browsers on older phones and tablets lack. A nested routine
  // that ends while its parent is still starting it hands back by returning, so a loop of
  // nested routines that end at once does not deepen the stack.
  struct promise_type {
    detail::SeqEntry* entry = nullptr;
    coro::coroutine_handle<> parent;
    std::exception_ptr error;
    bool parentStarting = false;  // the parent's await_suspend is running this routine

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    static coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      static bool await_ready() noexcept { return false; }
      void await_suspend(handle_type h) noexcept;
      void await_resume() const noexcept {}
    };
    static FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame w);
    WaitAwaiter await_transform(WaitForEndOfFrame w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(Coroutine c);
    NestedAwaiter await_transform(Routine r) { return NestedAwaiter{r.release(), entry}; }
  };

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
  handle_type release() { return std::exchange(h_, {}); }

 private:
  handle_type h_;
};

// Runs the sequences and delayed calls of one engine.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  Coroutine Start(Component& owner, Routine routine);
  void Stop(std::uint64_t id);
  void StopAll(Component& owner);
  [[nodiscard]] bool IsRunning(std::uint64_t id) const;

  std::uint64_t Invoke(Component& owner, std::function<void()> fn, double dueGameTime);
  void CancelInvoke(std::uint64_t id);
  void CancelInvokes(Component& owner);
  // A delayed call owned by nobody (delayed removals of objects).
  std::uint64_t InvokeDetached(std::function<void()> fn, double dueGameTime);

  // The sequences phase: due delayed calls and removals, then due sequences.
  void RunFrame(double gameTime, double realTime, std::uint64_t frame);
  // The end-of-frame phase.
  void RunEndOfFrame(std::uint64_t frame);
  // Destroys every sequence (engine shutdown).
  void Clear();

  [[nodiscard]] std::size_t RunningCount() const;
  [[nodiscard]] std::size_t PendingInvokeCount() const { return invokes_.size(); }

  // Current frame clock, read by awaiters when they suspend.
  double gameTime = 0.0;
  double realTime = 0.0;
  std::uint64_t frame = 0;

 private:
  struct InvokeEntry {
    std::uint64_t id;
    Handle owner;
    Component* ownerPtr;  // null for detached calls
    double due;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void Resume(detail::SeqEntry& e);
  void Finish(detail::SeqEntry& e);
  void Compact();

  std::vector<std::unique_ptr<detail::SeqEntry>> entries_;
  std::vector<InvokeEntry> invokes_;
  std::uint64_t nextId_ = 1;
  bool dirty_ = false;
};

}  // namespace eng
