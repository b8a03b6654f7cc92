/*
 * Turns the target with an endless tween that is replaced at each enabling.
 */
#include "dressup/Rotatebutton.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/Transform.h"

void Rotatebutton::OnEnable() {
  eng::GameObject* target = spinTarget.get();
  if (target == nullptr) return;
  // Without this the earlier endless tween would go on setting the same angle.
  spin_.Kill();
  // A tween of the angle itself, so that it turns the whole 180 degrees.
  eng::Ref<eng::GameObject> ref(target);
  // From 30 degrees each round runs to 210, then restarts at 30.
  const float from = target->transform().rotationZ();
  spin_ = eng::tw::To([ref] { return ref ? ref->transform().rotationZ() : 0.0F; },
                      [ref](float z) {
                        if (ref) ref->transform().SetRotationZ(z);
                      },
                      from + 180.0F, 6.0F, target->handle())
              .SetEase(eng::Ease::Linear)
              .SetLoops(-1, eng::LoopType::Restart);
}

void Rotatebutton::Inspect(eng::Inspector& out) { out("spinTarget", spinTarget); }
