/*
 * The countdown is driven by the object's active state: enabling starts it, disabling resets the
 * number and the fill. The references may be empty; each use checks first.
 */
#pragma once
// The 3-2-1 countdown with a draining fill shown over the loading panel (game time).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BeforeAdPanel : public eng::Component {
 public:
  // The number on display: 0 until Count first sets it, 3 after a disable.
  int counter = 0;
  eng::Ref<eng::ui::Image> fillImg;
  eng::Ref<eng::ui::Text> text_count;
  eng::Ref<eng::GameObject> Rotater;
  void Inspect(eng::Inspector& out) override;
  bool playing = true;
  float time = 0.0F;

  void OnEnable() override;
  void OnDisable() override;
  eng::Routine Count();

 private:
  void TweenFill(float to, float seconds);
  void ShowCounter();
};
