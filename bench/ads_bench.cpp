// The main-thread dispatcher: the cost of a frame with nothing queued (one flag read:
// no lock, no allocation) and enqueue throughput from 1, 4 and 8 SDK threads while the
// main loop drains.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ads/ThreadDispatcher.h"
#include "platform/engine/Log.h"

namespace {
std::atomic<long long> g_allocs{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }                       // NOLINT
void operator delete[](void* p) noexcept { std::free(p); }                     // NOLINT
void operator delete(void* p, std::size_t /*n*/) noexcept { std::free(p); }    // NOLINT
void operator delete[](void* p, std::size_t /*n*/) noexcept { std::free(p); }  // NOLINT

namespace {

void BM_DispatcherEmptyDrain(benchmark::State& state) {
  ThreadDispatcher::Clear();
  long long before = g_allocs.load();
  for (auto _ : state) {
    ThreadDispatcher::Drain();
  }
  state.counters["allocs"] = static_cast<double>(g_allocs.load() - before);
}
BENCHMARK(BM_DispatcherEmptyDrain);

std::atomic<long long> g_ran{0};

void BM_DispatcherEnqueue(benchmark::State& state) {
  if (state.thread_index() == 0) ThreadDispatcher::Clear();
  long long i = 0;
  for (auto _ : state) {
    ThreadDispatcher::Enqueue([] { g_ran.fetch_add(1, std::memory_order_relaxed); });
    // Thread 0 plays the main loop: a drain every 1,024 enqueues keeps the queue short.
    if (state.thread_index() == 0 && (++i & 1023) == 0) ThreadDispatcher::Drain();
  }
  if (state.thread_index() == 0) {
    ThreadDispatcher::Drain();
    state.SetItemsProcessed(state.iterations() * state.threads());
  }
}
BENCHMARK(BM_DispatcherEnqueue)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

}  // namespace
