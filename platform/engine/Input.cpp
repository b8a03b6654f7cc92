/*
 * Turns the queued pointer events into one frame's state. Latch clears the previous frame's edges,
 * replays the queue in order while tracking one primary touch, then applies any world block. The
 * Input and Screen functions just forward to the current engine.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

void InputState::Latch() {
  pressed_ = false;
  released_ = false;
  worldPressed_ = false;
  worldReleased_ = false;
  // Read once, so every event of this frame is judged by the same block state.
  const bool blocked = worldBlocked();
  for (const PointerEvent& e : queued_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touchId; });
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        if (it == touches_.end()) {
          if (!multiTouch_ && !touches_.empty()) break;  // extra fingers are ignored
          touches_.push_back({e.touchId, e.position});
        } else {
          it->position = e.position;
        }
        // Only a Down claims the primary role. When the primary lifts, fingers still down are not
        // promoted.
        if (primaryId_ < 0) {
          primaryId_ = e.touchId;
          held_ = true;
          // A Down and Up in one batch leave both pressed_ and released_ set with held_ false, so
          // a quick tap is not lost.
          pressed_ = true;
          position_ = e.position;
          worldTouch_ = !blocked;
          worldPressed_ = worldPressed_ || worldTouch_;
        }
        break;
      case PointerEvent::Kind::Up:
        if (it != touches_.end()) touches_.erase(it);
        if (e.touchId == primaryId_) {
          primaryId_ = -1;
          held_ = false;
          released_ = true;
          position_ = e.position;
          // Must read worldTouch_ before the next line clears it.
          worldReleased_ = worldReleased_ || worldTouch_;
          worldTouch_ = false;
        }
        break;
      case PointerEvent::Kind::Move:
        if (it != touches_.end()) it->position = e.position;
        // With no primary touch, moves still update the position, as for a hovering mouse.
        if (e.touchId == primaryId_ || primaryId_ < 0) position_ = e.position;
        break;
    }
  }
  queued_.clear();
  if (blocked && worldTouch_) {
    // Held when the panel came up: the world lets go of it now.
    worldReleased_ = true;
    worldTouch_ = false;
  }
}

void InputState::Reset() {
  // The position, the multi-touch setting and the count of world blocks survive a reset.
  queued_.clear();
  touches_.clear();
  held_ = pressed_ = released_ = false;
  primaryId_ = -1;
  worldTouch_ = worldPressed_ = worldReleased_ = false;
}

int InputState::touchCount() const { return static_cast<int>(touches_.size()); }

Vec2 InputState::touchPosition(int index) const {
  if (index < 0 || index >= touchCount()) return position_;
  return touches_[static_cast<size_t>(index)].position;
}

bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().input().worldHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().input().worldPressed(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().input().worldReleased(); }
Vec2 Input::mousePosition() { return Engine::Current().input().position(); }
int Input::touchCount() { return Engine::Current().input().touchCount(); }
bool Input::multiTouchEnabled() { return Engine::Current().input().multiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool on) { Engine::Current().input().SetMultiTouchEnabled(on); }

int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }

}  // namespace eng
