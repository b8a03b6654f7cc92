#pragma once
// The few UI values the monetization panels need until the game's UI components
// (canvas, image, text, button) are available: a button with click listeners and an
// interactable switch, an image with colour and fill amount, a text, and an anchored
// position.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"

namespace uiseam {

class Button : public eng::Component {
 public:
  bool interactable = true;
  eng::Signal<> onClick;
  // A press on the button: listeners run only while it is shown and interactable.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Emit();
  }
};

class Image : public eng::Component {
 public:
  eng::Color color = eng::Color::White();
  float fillAmount = 1.0F;
};

class Text : public eng::Component {
 public:
  std::string text;
};

class RectTransform : public eng::Component {
 public:
  eng::Vec2 anchoredPosition;
};

}  // namespace uiseam
