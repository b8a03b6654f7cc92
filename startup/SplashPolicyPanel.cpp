/*
 * Attaches the caller's two callbacks to the panel's buttons, skipping a button that is not set.
 * Listeners are added, not replaced, so call SetListeners once per panel.
 */
#include "startup/SplashPolicyPanel.h"

#include "platform/engine/Inspector.h"

void SplashPolicyPanel::SetListeners(std::function<void()> onAccept, std::function<void()> onVisit) {
  if (auto* accept = m_AcceptBtn.get()) accept->onClick.AddListener(std::move(onAccept));
  if (auto* policy = m_PolicyBtn.get()) policy->onClick.AddListener(std::move(onVisit));
}

void SplashPolicyPanel::Inspect(eng::Inspector& out) { out("m_AcceptBtn", m_AcceptBtn)("m_PolicyBtn", m_PolicyBtn); }
