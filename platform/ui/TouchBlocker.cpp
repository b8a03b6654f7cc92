/*
 * Holds one world block on the engine's input while enabled; blocking_ keeps repeated callbacks
 * from adding or removing a second one.
 */
#include "platform/ui/TouchBlocker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace eng::ui {

void TouchBlocker::OnEnable() {
  if (blocking_) return;
  gameObject().engine().input().AddWorldBlock();
  blocking_ = true;
}

void TouchBlocker::OnDisable() {
  if (!blocking_) return;
  gameObject().engine().input().RemoveWorldBlock();
  blocking_ = false;
}

}  // namespace eng::ui
