/*
 * Runs coroutines as sequences that wait across frames, and plain delayed calls beside them. A
 * sequence has one SeqEntry: its root is the outermost coroutine, its leaf the innermost one,
 * which is the one to resume. An await writes what it waits for into the entry; RunFrame or
 * RunEndOfFrame finds it due and resumes the leaf, and a nested routine that ends hands control
 * back to its parent. Entries are only marked finished while a pass runs and are erased by Compact
 * at its end, so indexes hold throughout.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {
// Frame times are sums of float deltas; allow for their rounding so that 30 frames of
// 1/60 s satisfy a 0.5 s wait.
constexpr double kTimeEpsilon = 1e-6;

// Rethrowing is the way to get at the exception's type. The result points into buf, which must
// outlive its use.
const char* Describe(const std::exception_ptr& e, std::string& buf) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    buf = ex.what();
  } catch (...) {
    buf = "unknown exception";
  }
  return buf.c_str();
}
}  // namespace

bool Coroutine::IsRunning() const {
  Engine* engine = Engine::CurrentOrNull();
  return id_ != 0 && engine != nullptr && engine->sequences().IsRunning(id_);
}

void Routine::WaitAwaiter::await_suspend(coro::coroutine_handle<> h) {
  Scheduler& s = *entry->scheduler;
  // The suspended coroutine may be a nested one; recording it as the leaf makes the scheduler
  // resume it directly, not the root.
  entry->leaf = h;
  entry->wait = kind;
  entry->suspendFrame = s.frame;
  entry->condition = std::move(condition);
  entry->waitFor = waitFor;
  // The deadline is absolute. A 0.5 s wait begun at game time 10.0 gives 10.5, and a frame at
  // 10.4999995 already satisfies it through kTimeEpsilon.
  if (kind == detail::WaitKind::GameTime) entry->until = s.gameTime + amount;
  if (kind == detail::WaitKind::RealTime) entry->until = s.realTime + amount;
}

// Starts the child at once, inside the parent's await. Returning false lets the parent go on
// without suspending, so a child that ends without waiting costs no frame; true leaves the parent
// suspended until the child's final step resumes it.
bool Routine::NestedAwaiter::await_suspend(coro::coroutine_handle<> parent) noexcept {
  auto h = child;
  if (!h) return false;
  promise_type& p = h.promise();
  p.entry = entry;
  p.parent = parent;
  // Tells the child's final step that the parent is still inside this call. Resuming it from there
  // would run a coroutine that is about to continue by itself.
  p.parentStarting = true;
  entry->leaf = h;
  h.resume();
  // Its frame lives on until this awaiter goes: ended (its final step made the parent the
  // leaf again), or waiting, when the scheduler resumes it later.
  if (h.done()) return false;
  p.parentStarting = false;
  return true;
}

void Routine::NestedAwaiter::await_resume() {
  // The child's exception comes out at the parent's co_await, where the parent can catch it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void Routine::promise_type::FinalAwaiter::await_suspend(handle_type h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    p.entry->leaf = p.parent;
    if (p.parentStarting) return;  // the parent's await goes on when the start returns
    // Resumed by the scheduler: the parent goes on now. Going on past its await destroys
    // this frame, so nothing here touches it after the call.
    coro::coroutine_handle<> parent = p.parent;  // not const: libc++ 13 has no const resume()
    parent.resume();
    return;
  }
  // Only the root gets here. Its frame cannot be destroyed from within its own final step, so it
  // leaves a mark and Resume calls Finish once control is back.
  p.entry->finished = true;
  p.entry->error = p.error;
}

using WK = detail::WaitKind;
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // In order: the entry, the kind of wait, the seconds, the condition and the id of the awaited
  // sequence. Start and NestedAwaiter set the promise's entry before they resume the coroutine.
  return {entry, WK::GameTime, static_cast<double>(w.seconds), {}, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return {entry, WK::RealTime, static_cast<double>(w.seconds), {}, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame /*w*/) {
  return {entry, WK::NextFrame, 0, {}, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame /*w*/) {
  return {entry, WK::EndOfFrame, 0, {}, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  return {entry, WK::Until, 0, std::move(w.condition), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  return {entry, WK::While, 0, std::move(w.condition), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Coroutine c) {
  return {entry, WK::Sequence, 0, {}, c.id()};
}

Scheduler::~Scheduler() { Clear(); }

Coroutine Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  // Held by pointer because the promises and awaiters keep the entry's address, which must not
  // move when entries_ grows.
  auto entry = std::make_unique<detail::SeqEntry>();
  detail::SeqEntry& e = *entry;
  e.id = nextId_++;
  e.scheduler = this;
  e.owner = owner.handle();
  e.ownerPtr = &owner;
  auto h = routine.release();
  h.promise().entry = &e;
  e.root = h;
  e.leaf = h;
  ++owner.runningSequences_;
  entries_.push_back(std::move(entry));
  // The body runs now, up to its first wait, so the entry must already be listed and counted: the
  // body may stop itself or start others. The returned sequence may already have ended.
  Resume(e);
  return Coroutine(e.id);
}

void Scheduler::Resume(detail::SeqEntry& e) {
  e.wait = WK::None;
  e.running = true;
  // May run more than one coroutine: when a nested one ends, its parent goes on within this same
  // call.
  e.leaf.resume();
  e.running = false;
  if (e.finished || e.stopRequested) Finish(e);
}

void Scheduler::Finish(detail::SeqEntry& e) {
  // Tests the root and not `finished`, since the final step sets `finished` before this runs. A
  // second call does nothing, so the owner's count drops once.
  if (!e.root) return;
  if (e.error) {
    std::string what;
    std::string owner = Object::IsAlive(e.owner) ? e.ownerPtr->TypeName() : std::string("removed component");
    Debug::LogError(Str("Exception in a sequence of ", owner, ": ", Describe(e.error, what)));
    e.error = nullptr;
  }
  auto root = std::exchange(e.root, {});
  e.leaf = {};
  e.finished = true;
  e.condition = nullptr;
  if (Object::IsAlive(e.owner)) --e.ownerPtr->runningSequences_;
  dirty_ = true;
  // Last, because destroying the frame runs the destructors of its locals, and these may call the
  // scheduler; they then find the entry already finished. Frames of nested routines go with it.
  root.destroy();
}

void Scheduler::Stop(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id != id || e->finished) continue;
    if (e->running) {
      // A coroutine on the call stack must not be destroyed. It runs on to its next wait or its
      // end, and Resume then finishes it.
      e->stopRequested = true;
    } else {
      Finish(*e);
    }
    return;
  }
}

void Scheduler::StopAll(Component& owner) {
  if (owner.runningSequences_ == 0) return;
  Handle h = owner.handle();
  // By index, because Finish runs destructors that may start a sequence and so grow entries_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    detail::SeqEntry& e = *entries_[i];
    if (e.owner == h && !e.finished) {
      if (e.running) {
        e.stopRequested = true;
      } else {
        Finish(e);
      }
    }
  }
}

bool Scheduler::IsRunning(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id && !e->finished; });
}

std::uint64_t Scheduler::Invoke(Component& owner, std::function<void()> fn, double dueGameTime) {
  std::uint64_t id = nextId_++;
  invokes_.push_back({id, owner.handle(), &owner, dueGameTime, std::move(fn)});
  ++owner.pendingInvokes_;
  return id;
}

// With no owner, the call does not depend on an object being alive and CancelInvokes passes over
// it; CancelInvoke still works by id.
std::uint64_t Scheduler::InvokeDetached(std::function<void()> fn, double dueGameTime) {
  std::uint64_t id = nextId_++;
  invokes_.push_back({id, Handle{}, nullptr, dueGameTime, std::move(fn)});
  return id;
}

void Scheduler::CancelInvoke(std::uint64_t id) {
  for (auto& inv : invokes_) {
    if (inv.id == id && !inv.cancelled) {
      // Marked only, and erased by RunFrame after its loop, so a delayed call may cancel others
      // while the list is being walked.
      inv.cancelled = true;
      if (inv.ownerPtr != nullptr && Object::IsAlive(inv.owner)) --inv.ownerPtr->pendingInvokes_;
    }
  }
}

void Scheduler::CancelInvokes(Component& owner) {
  if (owner.pendingInvokes_ == 0) return;
  Handle h = owner.handle();
  for (auto& inv : invokes_) {
    if (inv.ownerPtr != nullptr && inv.owner == h && !inv.cancelled) {
      inv.cancelled = true;
      --owner.pendingInvokes_;
    }
  }
}

void Scheduler::RunFrame(double gameTime_, double realTime_, std::uint64_t frame_) {
  gameTime = gameTime_;
  realTime = realTime_;
  frame = frame_;

  if (!invokes_.empty()) {
    // Fixed before the loop: calls added by a running call wait for the next frame. Calls run in
    // the order they were added, not by due time: if one due at 2.0 was added before one due at
    // 1.0 and a frame lands on 2.0, the first added goes first.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
      InvokeEntry& inv = invokes_[i];
      if (inv.cancelled || inv.due > gameTime + kTimeEpsilon) continue;
      bool owned = inv.ownerPtr != nullptr;
      if (owned && !Object::IsAlive(inv.owner)) {
        inv.cancelled = true;
        continue;
      }
      // All use of inv comes before fn(), which may add calls and thereby move the entries. Being
      // marked already, this call cannot be cancelled from inside itself and counted down twice.
      inv.cancelled = true;
      auto fn = std::move(inv.fn);
      if (owned) --inv.ownerPtr->pendingInvokes_;
      try {
        fn();
      } catch (const std::exception& ex) {
        Debug::LogError(Str("Exception in a delayed call: ", ex.what()));
      }
    }
    std::erase_if(invokes_, [](const InvokeEntry& inv) { return inv.cancelled; });
  }

  for (size_t i = 0; i < entries_.size(); ++i) {
    detail::SeqEntry& e = *entries_[i];
    // A wait begun in frame 7 is first looked at in frame 8, even a wait of zero seconds. This
    // also passes over sequences started during this pass.
    if (e.finished || e.running || e.suspendFrame >= frame) continue;
    bool due = false;
    try {
      switch (e.wait) {
        case WK::GameTime:
          due = gameTime + kTimeEpsilon >= e.until;
          break;
        case WK::RealTime:
          due = realTime + kTimeEpsilon >= e.until;
          break;
        case WK::NextFrame:
          due = true;
          break;
        case WK::Until:
          due = e.condition();
          break;
        case WK::While:
          due = !e.condition();
          break;
        case WK::Sequence:
          // The list order matters: if the awaited sequence stands earlier and ends in this pass,
          // the waiter goes on in the same frame, otherwise one frame later.
          due = !IsRunning(e.waitFor);
          break;
        case WK::EndOfFrame:
        case WK::None:
          break;
      }
    } catch (...) {
      // A condition that throws ends its sequence with a log line; the exception is not passed
      // into the coroutine.
      e.error = std::current_exception();
      Finish(e);
      continue;
    }
    if (due) Resume(e);
  }
  Compact();
}

void Scheduler::RunEndOfFrame(std::uint64_t frame_) {
  frame = frame_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    detail::SeqEntry& e = *entries_[i];
    // Each entry is visited once, so a sequence that waits for the end of the frame again goes on
    // in the next one.
    if (!e.finished && !e.running && e.wait == WK::EndOfFrame) Resume(e);
  }
  Compact();
}

void Scheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  // An entry still on the call stack is left; its own Finish sets dirty_ again.
  std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
}

void Scheduler::Clear() {
  for (auto& e : entries_) {
    // Does not look at `running` as Stop does, so it must not be called from inside a sequence.
    if (!e->finished) Finish(*e);
  }
  entries_.clear();
  invokes_.clear();
}

std::size_t Scheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

}  // namespace eng
