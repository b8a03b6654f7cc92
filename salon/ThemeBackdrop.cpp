/*
 * Copies a UI image's visibility, sprite and height onto a world sprite in each late update.
 */
#include "salon/ThemeBackdrop.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/RectTransform.h"

void ThemeBackdrop::LateUpdate() {
  if (!source || !wall) return;
  const bool shown = source->gameObject().activeInHierarchy();
  if (wall->gameObject().activeSelf() != shown) wall->gameObject().SetActive(shown);
  if (!shown) return;
  wall->sprite = source->sprite;
  eng::Transform& t = wall->transform();
  // With the default numbers an image at y 1060 is 660 above its rest, which puts the wall 10.8
  // units above restWorldY.
  const float y = restWorldY + (source->rectTransform().anchoredPosition.y - restY) * worldPerCanvas;
  t.SetPosition({t.position().x, y, t.position().z});
}

void ThemeBackdrop::Inspect(eng::Inspector& out) {
  out("source", source)("wall", wall)("restY", restY)("restWorldY", restWorldY)("worldPerCanvas", worldPerCanvas);
}
