#pragma once
// Pointer input. The back-end (window, or the scripted driver in tests) queues raw
// pointer events; the engine latches them once at the start of each frame, so every
// component sees the same held / pressed / released state during the frame.
// Screen positions are pixels with the origin at the top left, y growing downwards.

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
};

// Static facade over the current engine's pointer state (button 0 is the primary pointer).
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
