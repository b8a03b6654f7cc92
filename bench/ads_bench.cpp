// The main-thread dispatcher: the cost of a frame with nothing queued (one flag read:
// no lock, no allocation) and enqueue throughput from 1, 4 and 8 SDK threads while the
// main loop drains.
#include <benchmark/benchmark.h>

#include <atomic>

#include "ads/ThreadDispatcher.h"
#include "bench/AllocCounter.h"
#include "platform/engine/Log.h"

namespace {

void BM_DispatcherEmptyDrain(benchmark::State& state) {
  ThreadDispatcher::Clear();
  long long before = bench::AllocationCount();
  for (auto _ : state) {
    ThreadDispatcher::Drain();
  }
  state.counters["allocs_per_drain"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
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
