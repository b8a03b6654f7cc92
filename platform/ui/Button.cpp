/*
 * Turns pointer events into a button's click signal and its look. Awake binds the scene file's
 * calls to onClick, and OnPointerClick later emits that signal. The down, up, enter and exit
 * handlers keep two flags, down_ and inside_, from which ApplyLook derives tint and sprite
 * together with interactability. LateUpdate repeats ApplyLook, so changes made outside the
 * handlers show too.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InspectorJson.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace eng::ui {

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Button::Awake() {
  // A target set beforehand wins. With no Graphic on the object the target stays null, and
  // ApplyLook then does nothing.
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const ButtonCall& c = calls[i];
    std::string error;
    BoundCall bound;
    // When an entry names both, call wins and set is ignored.
    if (!c.call.empty()) {
      bound = ComponentTypes::Bind(c.target.get(), c.call, c.args, &error);
    } else if (!c.set.empty()) {
      auto* component = dynamic_cast<Component*>(c.target.get());
      if (component == nullptr) {
        error = "sets a field, so its target is a component";
      } else {
        // Holds a Ref, not the raw pointer, so a click after the component is gone does nothing.
        bound = [ref = Ref<Component>(component), field = c.set, value = c.value, &engine = gameObject().engine()] {
          Component* target = ref.get();
          if (target == nullptr) return;
          nlohmann::json fields = nlohmann::json::object();
          // JsonReader takes an object of fields, so the value is wrapped: setting TrimmBool to
          // true becomes {"TrimmBool": true}.
          fields[field] = value.IsNull() ? nlohmann::json() : *value.value;
          FieldContext context;
          context.resources = &engine.resources();
          context.findObject = [&engine](std::string_view path) { return engine.FindIncludingInactive(path); };
          context.report = [&](const std::string& f, const std::string& message) {
            Debug::LogError(
                Str("Button call: ", target->gameObject().Path(), ":", target->TypeName(), ".", f, ": ", message));
          };
          JsonReader(fields, context).ReadComponent(*target, {});
        };
      }
    } else {
      error = "names neither a \"call\" nor a field to \"set\"";
    }
    // A failed entry is logged with its index and skipped; the loop still binds the rest.
    if (bound) {
      onClick.AddListener(std::move(bound));
    } else {
      Debug::LogError(Str("Button ", gameObject().Path(), ": onClick[", i, "] ", error));
    }
  }
}

void Button::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;
  if (Ref<EventSystem> es = EventSystem::CurrentOf(gameObject().engine())) es->SetSelectedGameObject(&gameObject());
  ApplyLook();
}

void Button::OnPointerUp(PointerEventData& /*e*/) {
  // No interactable test here: a button switched off while held must still let go of its press.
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

void Button::OnPointerExit(PointerEventData& /*e*/) {
  inside_ = false;
  ApplyLook();
}

void Button::OnDisable() {
  // Without this a button disabled while held could come back pressed. With the flags clear,
  // ApplyLook also puts the normal sprite back.
  down_ = false;
  inside_ = false;
  ApplyLook();
}

void Button::LateUpdate() { ApplyLook(); }

void Button::ApplyLook() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  bool pressed = isPressed() && IsInteractable();
  // No hover look: on a phone the finger that just tapped would leave it lit.
  Color tint = !IsInteractable() ? colors.disabledColor : pressed ? colors.pressedColor : colors.normalColor;
  g->SetTint(tint);
  if (auto* image = dynamic_cast<Image*>(g); image != nullptr && pressedSprite) {
    // swapped_ makes the save happen once per press. ApplyLook runs again each frame while held,
    // and a second save would store pressedSprite as the normal one.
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

void Button::Inspect(Inspector& out) {
  out("interactable", interactable)("listeners", static_cast<int>(onClick.size()))("onClick", calls);
  out("targetGraphic", targetGraphic)("colors", colors)("pressedSprite", pressedSprite);
}

void Inspect(Inspector& in, ButtonCall& c) {
  in("target", c.target)("call", c.call)("args", c.args)("set", c.set)("value", c.value);
}

void Inspect(Inspector& in, ColorBlock& c) {
  in("normalColor", c.normalColor)("pressedColor", c.pressedColor)("disabledColor", c.disabledColor);
}

}  // namespace eng::ui
