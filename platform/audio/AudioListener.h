#pragma once
// The ear of the game: the master volume over every source, and the global pause.
// Static facade over the current engine's AudioSystem; a new system starts at volume
// 1, not paused. Without a system, setters do nothing (one log line) and the getters
// give those defaults.

namespace eng {

class AudioListener {
 public:
  [[nodiscard]] static float volume();
  static void SetVolume(float v);  // 0 (silent) .. 1 (full)
  // While paused every sound holds where it is, new ones wait, and the null back-end's
  // clock for them stands still; unpausing carries on.
  [[nodiscard]] static bool pause();
  static void SetPause(bool paused);
};

}  // namespace eng
