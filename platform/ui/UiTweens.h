#pragma once
// Tweens for UI elements. Anchored-position tweens target the scene object (so
// tw::Kill(gameObject) stops them with the object's other motion); colour and fill
// tweens target the component that owns the value.

#include "platform/engine/Tween.h"

namespace eng::ui {
class RectTransform;
class Graphic;
class Image;
}  // namespace eng::ui

namespace eng::tw {

Tween DOAnchorPos(ui::RectTransform& rect, Vec2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(ui::RectTransform& rect, float end, float duration, bool snapping = false);
Tween DOAnchorPosY(ui::RectTransform& rect, float end, float duration, bool snapping = false);
// Colour alpha of an Image or Text.
Tween DOFade(ui::Graphic& graphic, float alpha, float duration);
Tween DOColor(ui::Graphic& graphic, Color end, float duration);
Tween DOFillAmount(ui::Image& image, float end, float duration);

}  // namespace eng::tw
