/*
 * Builds UI tweens from a getter and a setter handed to To. The lambdas hold a Ref and test it at
 * each call, so once the element is gone the getter returns a default value and the setter does
 * nothing. Position setters go through Place, which also redoes the layout, while colour and fill
 * setters just store the value.
 */
#include "platform/ui/UiTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng::tw {
namespace {
// Writes an anchored position and lays the element out at once, so the Transform
// follows within the same frame.
void Place(ui::RectTransform& r, Vec2 p) {
  r.anchoredPosition = p;
  r.UpdateLayout();
}
}  // namespace

Tween DOAnchorPos(ui::RectTransform& rect, Vec2 end, float duration, bool snapping) {
  Ref<ui::RectTransform> r(rect);
  // The position travels as a Vec3 with z = 0, and xy() drops the z again in the setter.
  return To([r] { return r ? Vec3(r->anchoredPosition, 0.0F) : Vec3(); },
            [r](Vec3 v) {
              if (r) Place(*r, v.xy());
            },
            Vec3(end, 0.0F), duration, rect.gameObject().handle())
      .SetSnapping(snapping);
}

Tween DOAnchorPosX(ui::RectTransform& rect, float end, float duration, bool snapping) {
  Ref<ui::RectTransform> r(rect);
  return To([r] { return r ? r->anchoredPosition.x : 0.0F; },
            [r](float x) {
              // y is read at each step instead of being captured at the start, so an X tween and a
              // Y tween can run on one element together.
              if (r) Place(*r, {x, r->anchoredPosition.y});
            },
            end, duration, rect.gameObject().handle())
      .SetSnapping(snapping);
}

Tween DOAnchorPosY(ui::RectTransform& rect, float end, float duration, bool snapping) {
  Ref<ui::RectTransform> r(rect);
  return To([r] { return r ? r->anchoredPosition.y : 0.0F; },
            [r](float y) {
              // Keeps the x of the moment, for the same reason as in DOAnchorPosX.
              if (r) Place(*r, {r->anchoredPosition.x, y});
            },
            end, duration, rect.gameObject().handle())
      .SetSnapping(snapping);
}

Tween DOFade(ui::Graphic& graphic, float alpha, float duration) {
  Ref<ui::Graphic> g(graphic);
  return To([g] { return g ? g->color.a : 0.0F; },
            [g](float a) {
              // Touches alpha alone, so red, green and blue can be changed elsewhere during the
              // fade.
              if (g) g->color.a = a;
            },
            alpha, duration, graphic.handle());
}

Tween DOColor(ui::Graphic& graphic, Color end, float duration) {
  Ref<ui::Graphic> g(graphic);
  return To([g] { return g ? g->color : Color(); },
            [g](Color c) {
              // Writes the whole colour, alpha included, so a DOFade running on the same graphic
              // competes with it for alpha.
              if (g) g->color = c;
            },
            end, duration, graphic.handle());
}

// The end value is limited to 0 to 1 up front: a request for 1.5 ends at 1.
Tween DOFillAmount(ui::Image& image, float end, float duration) {
  Ref<ui::Image> i(image);
  return To([i] { return i ? i->fillAmount : 0.0F; },
            [i](float v) {
              if (i) i->fillAmount = v;
            },
            Clamp01(end), duration, image.handle());
}

}  // namespace eng::tw
