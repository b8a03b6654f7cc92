/*
 * Starts one endless tween on waking that writes the object's z rotation, so no Update is needed.
 */
#include "startup/LoadingSpinner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"

void LoadingSpinner::Awake() {
  eng::GameObject* go = spinner ? spinner.get() : &gameObject();
  eng::Ref<eng::GameObject> spin(go);
  // At the defaults the angle reaches -180 after 0.6 s. The restart from -360 to 0 is invisible
  // only because degrees is a whole turn.
  eng::tw::To([] { return 0.0F; },
              [spin](float d) {
                if (auto* s = spin.get()) s->transform().SetLocalRotationZ(d);
              },
              degrees, seconds, go->handle())
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1)
      .SetUpdate(true);
}

void LoadingSpinner::Inspect(eng::Inspector& out) { out("spinner", spinner)("degrees", degrees)("seconds", seconds); }
