#pragma once
// Pointer input. The back-end (window, or the scripted driver in tests) queues raw
// pointer events; the engine latches them once at the start of each frame, so every
// component sees the same held / pressed / released state during the frame.
// Screen positions are pixels with the origin at the top left, y growing downwards.
//
// Two views of the primary pointer: the raw one (the UI event system, the colliders,
// the debug GUI) and the world's, which the Input facade gives the game. A full-screen
// panel that takes every touch closes the world's view while it is up (a TouchBlocker):
// a touch held when it comes up ends for the world at once (released), and a touch
// that begins under it stays hidden from the world until it is lifted, even if the
// panel goes first. Blocks take effect at the next frame's latch.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct PointerEvent {
  enum class Kind : std::uint8_t { Down, Up, Move };
  Kind kind = Kind::Move;
  Vec2 position;
  int touchId = 0;  // mouse is touch 0
};

class InputState {
 public:
  void Queue(const PointerEvent& e) { queued_.push_back(e); }
  // Applies the queued events: start of a frame.
  void Latch();
  void Reset();

  [[nodiscard]] bool held() const { return held_; }
  [[nodiscard]] bool pressed() const { return pressed_; }
  [[nodiscard]] bool released() const { return released_; }
  [[nodiscard]] Vec2 position() const { return position_; }
  [[nodiscard]] int touchCount() const;
  [[nodiscard]] bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  // Position of a touch currently down, by index among the touches down.
  [[nodiscard]] Vec2 touchPosition(int index) const;

  // The world's view of the primary pointer.
  [[nodiscard]] bool worldHeld() const { return held_ && worldTouch_; }
  [[nodiscard]] bool worldPressed() const { return worldPressed_; }
  [[nodiscard]] bool worldReleased() const { return worldReleased_; }
  // Counted: each panel that blocks adds one while it is up.
  void AddWorldBlock() { ++worldBlocks_; }
  void RemoveWorldBlock() {
    if (worldBlocks_ > 0) --worldBlocks_;
  }
  [[nodiscard]] bool worldBlocked() const { return worldBlocks_ > 0; }

 private:
  struct Touch {
    int id = 0;
    Vec2 position;
  };
  std::vector<PointerEvent> queued_;
  std::vector<Touch> touches_;  // touches down now, oldest first
  Vec2 position_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool multiTouch_ = true;
  int primaryId_ = -1;
  bool worldTouch_ = false;  // the primary touch began while the world could see it
  bool worldPressed_ = false;
  bool worldReleased_ = false;
  int worldBlocks_ = 0;
};

// Static facade over the current engine's pointer state as the game world sees it
// (button 0 is the primary pointer); touchCount and positions are the raw ones.
class Input {
 public:
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
};

// Screen size in pixels, set by the render back-end (the window or the offscreen target).
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace eng
