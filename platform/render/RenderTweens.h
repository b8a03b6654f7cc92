#pragma once
// Tweens for sprite renderers' colours; they target the renderer (kill them through
// tw::Kill(renderer)).

#include "platform/engine/Tween.h"

namespace eng {
class SpriteRenderer;
namespace tw {
Tween DOFade(SpriteRenderer& renderer, float alpha, float duration);
Tween DOColor(SpriteRenderer& renderer, Color color, float duration);
}  // namespace tw
}  // namespace eng
