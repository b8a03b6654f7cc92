#pragma once
// Whether the game may start threads of its own. A browser page that runs without
// SharedArrayBuffer (any static file server, no special headers) has one thread only:
// there, the work that elsewhere runs beside the main loop (the SDK stand-ins'
// callbacks, the photo writer, the album loader) runs on the main loop instead, a piece
// a frame, and the ANR watchdog is left out (a page that stalls is the browser's to
// report). Components ask when they start their work, so a test on the desktop can play
// the browser's single thread.

namespace eng::threads {

// False in the WebAssembly build; true elsewhere unless a test has switched it off.
[[nodiscard]] bool Available();
// Tests: switch threads off (or back on) for what starts after the call. The
// WebAssembly build has none whatever is asked.
void SetAvailable(bool available);

}  // namespace eng::threads
