#include "platform/engine/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::memory {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  // glibc raises its threshold for pages of their own to the size of each such block
  // freed, up to 32 MB: after the first pictures come and go, every later one lands in
  // the heap, whose middle is never returned. A fixed threshold keeps them apart.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReturnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng::memory
