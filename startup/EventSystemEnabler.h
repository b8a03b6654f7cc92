#pragma once
// On a persistent UI object with an event system of its own: when shown, its event
// system takes input only if no other one is current, so a scene that brings its own
// keeps a single event system.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventSystem.h"

class EventSystemEnabler : public eng::Component {
 public:
  eng::Ref<eng::ui::EventSystem> m_EventSystem;
  eng::Ref<eng::ui::StandaloneInputModule> m_InputModule;

  void Inspect(eng::Inspector& out) override;
  void OnEnable() override;
};
