/*
 * Builds colour tweens from a getter and a setter that hold a Ref and test it on each call, so
 * neither relies on the renderer still being there.
 */
#include "platform/render/RenderTweens.h"

#include "platform/render/SpriteRenderer.h"

namespace eng::tw {

Tween DOFade(SpriteRenderer& renderer, float alpha, float duration) {
  Ref<SpriteRenderer> r(renderer);
  return To([r] { return r ? r->color.a : 0.0F; },
            [r](float a) {
              if (r) r->color.a = a;
            },
            alpha, duration, renderer.handle());
}

// Writes alpha too, so it competes with a DOFade on the same renderer.
Tween DOColor(SpriteRenderer& renderer, Color color, float duration) {
  Ref<SpriteRenderer> r(renderer);
  return To([r] { return r ? r->color : Color(); },
            [r](Color c) {
              if (r) r->color = c;
            },
            color, duration, renderer.handle());
}

}  // namespace eng::tw
