#pragma once
// A browser page's single thread, played on the desktop for one test: what starts while
// this lives runs on the main loop instead of threads of its own
// (platform/engine/Threads.h).

#include "platform/engine/Threads.h"

struct NoThreads {
  NoThreads() { eng::threads::SetAvailable(false); }
  ~NoThreads() { eng::threads::SetAvailable(true); }
  NoThreads(const NoThreads&) = delete;
  NoThreads& operator=(const NoThreads&) = delete;
};
