#pragma once
// Lays the tool buttons of a stage out on the tray: one row along the tray front,
// centred, each button in a well of its own (the slot sprite, drawn under it), and as
// far apart as the screen allows between the arrow buttons: on a narrow screen the row
// closes up and its buttons shrink rather than run under an arrow. The row sits high
// enough that the pulsing ring of the chosen tool stays on the screen.
//
// A stage's buttons are its children with a Button; any other child the file places on
// a button (the tutorial hint on the shampoo button) moves with it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Image;
}

class ToolTray : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> stages;  // the containers laid out
  eng::Ref<eng::GameObject> backArrow;
  eng::Ref<eng::GameObject> nextArrow;
  eng::SpriteRef slot;
  float pitch = 180.0F;      // canvas units between button centres, room allowing
  float rowY = 105.0F;       // the row's centre above the bottom edge
  float slotSize = 190.0F;   // the well's side at full size
  float arrowRoom = 215.0F;  // kept clear at each edge while an arrow shows there
  float edgeRoom = 30.0F;    // kept clear at an edge without an arrow

  struct Row {
    float step = 0.0F;   // between centres
    float scale = 1.0F;  // of each button and its well
    std::vector<float> x;
  };
  // The row of n buttons on a canvas `width` wide with `room` kept at each edge.
  static void Lay(int n, float width, float room, float pitch, Row& row);

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  struct Home {
    eng::ui::RectTransform* rect{};
    eng::Vec2 at;  // as the file placed it
  };
  std::vector<Home> homes_;
  std::vector<eng::ui::Image*> slots_;
  std::vector<eng::ui::RectTransform*> buttons_;  // of the stage shown
  std::vector<eng::ui::RectTransform*> others_;
  Row row_;
  void Remember();
  eng::Vec2 HomeOf(const eng::ui::RectTransform* r) const;
};
