/*
 * Makes the UI components known to the ComponentTypes registry with one Add per type, after the
 * render layer's own types. A component can be added there only if its header is included here.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBlocker.h"

namespace eng::ui {

void RegisterUiTypes() {
  // Render types are registered from here, so a caller who wants both sets needs just this one
  // call.
  RegisterRenderTypes();
  ComponentTypes::Add<Canvas>();
  ComponentTypes::Add<RectTransform>();
  ComponentTypes::Add<Image>();
  ComponentTypes::Add<Text>();
  ComponentTypes::Add<Button>();
  ComponentTypes::Add<EventSystem>();
  ComponentTypes::Add<StandaloneInputModule>();
  ComponentTypes::Add<RectMask2D>();
  ComponentTypes::Add<ScrollRect>();
  ComponentTypes::Add<EventTrigger>();
  ComponentTypes::Add<TouchBlocker>();
}

}  // namespace eng::ui
