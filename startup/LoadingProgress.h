#pragma once
// The moving part of the loading panel: a horizontal fill that runs from empty to full
// over the panel's wait before it asks for the ad, counted on the same real-time clock
// as that wait (it runs on while the game is paused). It starts empty each time the
// panel is shown; once full it stays full until the panel goes.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

class LoadingProgress : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> fill;  // a Filled image, horizontal from the left
  float seconds = 4.0F;           // real seconds from empty to full

  void OnEnable() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;

 private:
  float elapsed_ = 0.0F;  // real seconds since the panel was shown
  void Show() const;
};
