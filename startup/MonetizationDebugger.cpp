/*
 * Draws an invisible button each GUI pass, counts its presses and turns logging on at the fifth.
 * Awake fixes the button's rectangle and Start schedules the object's removal.
 */
#include "startup/MonetizationDebugger.h"

#include <vector>

#include "ads/AdConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/ui/DebugGui.h"

void MonetizationDebugger::Awake() {
  eng::Engine& engine = gameObject().engine();
  auto w = static_cast<float>(engine.screenWidth());
  auto h = static_cast<float>(engine.screenHeight());
  // On a 1920 x 1080 screen the defaults give x 1536, y 810, width 384 and height 270.
  bottomRight = {(1 - width) * w, (1 - height) * h, width * w, height * h};
}

void MonetizationDebugger::Start() { gameObject().engine().Destroy(gameObject(), 10.0F); }

void MonetizationDebugger::OnGUI() {
  eng::Color before = eng::ui::DebugGui::color();
  eng::ui::DebugGui::SetColor(transparent);
  bool pressed = eng::ui::DebugGui::Button(bottomRight, "Use Logs");
  eng::ui::DebugGui::SetColor(before);  // the other debug buttons of the frame stay visible
  // The count goes up only on a press, and the test is for equality, so a sixth press does not
  // enable the logs again.
  if (!pressed || ++logsCount != 5) return;
  AdConstants::EnableLogs();
  eng::Debug::SetEnabled(true);
}

void MonetizationDebugger::Inspect(eng::Inspector& out) {
  out("logsCount", logsCount)("width", width)("height", height)("transparent", transparent);
  out("bottomRight", std::vector<float>{bottomRight.x, bottomRight.y, bottomRight.w, bottomRight.h});
}
