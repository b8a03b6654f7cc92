/*
 * Turns pointer events into a click signal and a pressed look. The handlers only keep two flags,
 * held down and pointer inside, and ApplyLook derives tint and sprite from them together with the
 * interactable state.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace eng::ui {

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Sets inside_ as well, so the pressed look does not depend on an enter event having come first.
void Button::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;
  if (Ref<EventSystem> es = EventSystem::CurrentOf(gameObject().engine())) es->SetSelectedGameObject(&gameObject());
  ApplyLook();
}

// Not gated by IsInteractable, so a button switched off while held still lets go.
void Button::OnPointerUp(PointerEventData& /*e*/) {
  down_ = false;
  ApplyLook();
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  onClick.Emit();
}

void Button::OnPointerEnter(PointerEventData& /*e*/) {
  inside_ = true;
  ApplyLook();
}

// down_ is kept, so sliding back on while still holding shows the pressed look again.
void Button::OnPointerExit(PointerEventData& /*e*/) {
  inside_ = false;
  ApplyLook();
}

// Forgets the press, so the button does not come back pressed when it is enabled again.
void Button::OnDisable() {
  down_ = false;
  inside_ = false;
  ApplyLook();
}

// interactable and colors are public fields that change without notice, so the look is refreshed
// here.
void Button::LateUpdate() { ApplyLook(); }

void Button::ApplyLook() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  bool pressed = isPressed() && IsInteractable();
  // No hover look: on a phone the finger that just tapped would leave it lit.
  Color tint = !IsInteractable() ? colors.disabledColor : pressed ? colors.pressedColor : colors.normalColor;
  g->SetTint(tint);
  if (auto* image = dynamic_cast<Image*>(g); image != nullptr && pressedSprite) {
    // swapped_ lets the normal sprite be saved only once per press. Without it the next LateUpdate
    // would save pressedSprite as the normal one, and release could not restore it.
    if (pressed && !swapped_) {
      normalSprite_ = image->sprite;
      image->sprite = pressedSprite;
      swapped_ = true;
    } else if (!pressed && swapped_) {
      image->sprite = normalSprite_;
      swapped_ = false;
    }
  }
}

void Button::Inspect(Inspector& out) const {
  out("interactable", interactable)("listeners", static_cast<int>(onClick.size()));
}

}  // namespace eng::ui
