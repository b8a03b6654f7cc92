#pragma once
// A UI button: a click (pointer down and up over it, no drag in between) runs the
// onClick listeners, unless it is not interactable. While held it shows the pressed
// look: its target graphic (the Graphic on its object unless set) is tinted by
// colors.pressedColor, or shows pressedSprite when one is set. Not interactable, it is
// tinted by colors.disabledColor, takes no clicks and cannot be selected.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawValue.h"
#include "platform/engine/Signal.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class Inspector;
}

namespace eng::ui {

class Graphic;

// A call a scene file binds to the click: an operation of an object or component in the
// scene with its arguments (ComponentTypes), or a field of a component set to a value.
//   {"target": "MainController:MainController", "call": "Color_Click", "args": [6]}
//   {"target": "MainController:MainController", "set": "TrimmBool", "value": true}
struct ButtonCall {
  Ref<Object> target;
  std::string call;
  RawValue args;  // a list; null: none
  std::string set;
  RawValue value;
};
void Inspect(Inspector& in, ButtonCall& c);

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
  Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
};
void Inspect(Inspector& in, ColorBlock& c);

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  Signal<> onClick;
  // The scene file's calls; bound to onClick when the button wakes, after those added in code.
  std::vector<ButtonCall> calls;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  SpriteRef pressedSprite;

  // The pressed look is showing: held down on it with the pointer over it.
  [[nodiscard]] bool isPressed() const { return down_ && inside_; }
  [[nodiscard]] bool IsInteractable() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Inspect(Inspector& out) override;

 private:
  void ApplyLook();
  bool down_ = false;
  bool inside_ = false;
  SpriteRef normalSprite_;
  bool swapped_ = false;
};

}  // namespace eng::ui
