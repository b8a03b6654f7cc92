#pragma once
// Heap allocations counted by a global operator new replacement, so a benchmark can
// report allocations in its steady frames. The replacement lives in AllocCounter.cpp:
// link that file into the benchmark executable (salon_bench(... ALLOC_COUNTER)).

namespace bench {

// Allocations through operator new since the program started (any thread).
long long AllocationCount();

}  // namespace bench
