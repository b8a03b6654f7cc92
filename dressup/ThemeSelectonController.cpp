/*
 * Shows the theme panel and applies the chosen background. OnEnable adds a background slide to the
 * base panel's grow; ChangeThemes swaps the sprite and replaces any running slide with a new one.
 * The slides belong to the background's object, so closing the panel does not end them.
 */
#include "dressup/ThemeSelectonController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float kThemeRestY = 400.0F;  // anchored y of the background in place
}

void ThemeSelectonController::OnEnable() {
  if (sp) sp->gameObject().SetActive(true);
  if (Scroller) Scroller->SetActive(true);
  SelectorPanel::OnEnable();
  if (sp) eng::tw::DOAnchorPosY(sp->rectTransform(), kThemeRestY, 1.5F);
}

void ThemeSelectonController::ChangeThemes(int i) {
  // With 5 backgrounds, 0 to 4 pass. The check comes first so that a refused index leaves the
  // panel open.
  if (!HasItem(i, AllBgs.size())) return;
  gameObject().SetActive(false);  // closes the panel; the rest still runs
  if (sp) {
    sp->gameObject().SetActive(true);
    sp->sprite = AllBgs[static_cast<std::size_t>(i)];
    // The new background drops in from above, whatever slide was running.
    eng::tw::Kill(sp->gameObject());
    eng::ui::RectTransform& rect = sp->rectTransform();
    // Set after the kill, so that an old slide cannot pull the background off its starting point.
    rect.anchoredPosition = {0.0F, 1060.0F};
    eng::tw::DOAnchorPosY(rect, kThemeRestY, 1.0F);
  }
  Hide(PopUpPanel);
  SoundManagerObj::PlayClick();
}

void ThemeSelectonController::Inspect(eng::Inspector& out) {
  out("AllBgs", AllBgs)("sp", sp)("PopUpPanel", PopUpPanel)("Scroller", Scroller);
}

void ThemeSelectonController::Operations(eng::Operations<ThemeSelectonController>& ops) {
  ops("ChangeThemes", &ThemeSelectonController::ChangeThemes);
}
