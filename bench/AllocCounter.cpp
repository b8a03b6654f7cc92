/*
 * Replaces the global operator new and delete with malloc and free, adding one to an atomic
 * counter per request, so the difference of two readings gives the allocations between them.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocs{0};
}  // namespace

long long bench::AllocationCount() { return g_allocs.load(); }

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }                       // NOLINT
void operator delete[](void* p) noexcept { std::free(p); }                     // NOLINT
void operator delete(void* p, std::size_t /*n*/) noexcept { std::free(p); }    // NOLINT
void operator delete[](void* p, std::size_t /*n*/) noexcept { std::free(p); }  // NOLINT
#pragma GCC diagnostic pop
