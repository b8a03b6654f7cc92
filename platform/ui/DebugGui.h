#pragma once
// Immediate-mode debug GUI for Component::OnGUI: call these every frame from OnGUI;
// they draw over everything (after the canvases) and report presses. Rectangles are
// screen pixels with the origin at the top left.
//
// Button returns true in the frame the primary pointer is released inside the rect
// after going down inside it. The GUI colour (white at the start of each frame)
// multiplies what is drawn; a transparent colour makes an invisible button that still
// takes presses. Without a render device nothing is drawn but presses still count.

#include <string_view>

#include "platform/engine/Math.h"

namespace eng::ui {

class DebugGui {
 public:
  static bool Button(Rect rect, std::string_view label);
  static void Box(Rect rect, std::string_view label = {});
  static void Label(Rect rect, std::string_view text);

  [[nodiscard]] static Color color();
  static void SetColor(Color c);
};

}  // namespace eng::ui
