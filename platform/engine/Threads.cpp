#include "platform/engine/Threads.h"

#include <atomic>

namespace eng::threads {
namespace {

// __EMSCRIPTEN_PTHREADS__: a WebAssembly build with threads (SharedArrayBuffer), which
// this game's page does not use.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kBuiltWithThreads = false;
#else
constexpr bool kBuiltWithThreads = true;
#endif

std::atomic<bool> g_available{kBuiltWithThreads};

}  // namespace

bool Available() { return g_available.load(std::memory_order_relaxed); }

void SetAvailable(bool available) { g_available.store(kBuiltWithThreads && available, std::memory_order_relaxed); }

}  // namespace eng::threads
