#include "startup/EventSystemEnabler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"

void EventSystemEnabler::OnEnable() {
  eng::ui::EventSystem* current = eng::ui::EventSystem::CurrentOf(gameObject().engine()).get();
  // Its own event system may already be the current one (shown with this object):
  // that is no other event system.
  bool other = current != nullptr && current != m_EventSystem.get();
  if (auto* module = m_InputModule.get()) module->SetEnabled(!other);
  if (auto* events = m_EventSystem.get()) events->SetEnabled(!other);
}

void EventSystemEnabler::Inspect(eng::Inspector& out) {
  out("m_EventSystem", m_EventSystem)("m_InputModule", m_InputModule);
}
