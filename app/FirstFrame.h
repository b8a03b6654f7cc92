#pragma once
// Start-up timing for the benchmarks that spawn the game (bench/startup_bench):
// with SALON_FIRST_FRAME set, the run stops at its first presented frame. It writes the
// steady clock's reading at that moment (nanoseconds, "<ns>\n") to the file the
// variable names, or prints "salon: first frame <ns>" when it is "-", and exits at once
// with 0 (nothing saved, nothing torn down). Unset, nothing changes.

namespace eng {
class Engine;
}

// Call once the engine exists, before its first frame.
void StopAtFirstFrameWhenAsked(eng::Engine& engine);
