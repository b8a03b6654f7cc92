#pragma once
// The UI components scene files may use (Canvas, RectTransform, Image, Text, Button,
// EventSystem, StandaloneInputModule, RectMask2D, ScrollRect, EventTrigger, TouchBlocker),
// with the render layer's (RenderTypes.h).

namespace eng::ui {

// Safe to call again.
void RegisterUiTypes();

}  // namespace eng::ui
