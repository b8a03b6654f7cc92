/*
 * Takes one of two routes to OnPolicyAccepted, which initializes the ad networks and then runs the
 * scene's callback. Start goes there directly when the policy is already accepted; otherwise it
 * instantiates the policy panel, and the accept button gets there through Accept.
 */
#include "startup/SplashManager.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Resources.h"
#include "startup/MonetizationDebugger.h"

void SplashManager::Start() {
  if (AdConstants::PolicyAccepted()) {
    OnPolicyAccepted();
    return;
  }
  eng::Engine& engine = gameObject().engine();
  eng::PrefabRef prefab = engine.resources().LoadPrefab(resourcePath);
  if (!prefab) {
    MonetizationLogger::LogError("No policy panel template at \"" + resourcePath + "\"");
  } else {
    eng::GameObject& panel = engine.Instantiate(*prefab);
    PolicyPanel = panel;
    if (auto* p = panel.GetComponent<SplashPolicyPanel>()) {
      // The buttons hold a reference that is checked on each click, not a bare this, so a click
      // after the manager is destroyed does nothing.
      eng::Ref<SplashManager> self(this);
      p->SetListeners(
          [self] {
            if (auto* s = self.get()) s->Accept();
          },
          [self] {
            if (auto* s = self.get()) s->VisitWebsite();
          });
    }
  }
  // Created even when the panel template failed to load, so logging can still be switched on.
  engine.CreateObject("MonetizationDebugger").AddComponent<MonetizationDebugger>();
}

void SplashManager::OnPolicyAccepted() {
  if (AdsManager* m = AdsManager::Instance.get()) {
    m->Initialize_AdNetworks();
  } else {
    // A missing manager is only logged: the callback below still runs, so the game goes on without
    // ads.
    MonetizationLogger::LogError("No ads manager in the start-up scene");
  }
  if (auto* callback = Callback.get()) callback->OnPolicyAccepted();
}

void SplashManager::Accept() {
  OnPolicyAccepted();
  AdConstants::AcceptPolicy();
  if (auto* panel = PolicyPanel.get()) panel->SetActive(false);
}

void SplashManager::VisitWebsite() {
  if (AdsManager* m = AdsManager::Instance.get()) m->VisitPrivacyPolicy();
}

void SplashManager::Inspect(eng::Inspector& out) {
  out("Callback", Callback)("resourcePath", resourcePath)("ShowAppopenOnLoad", ShowAppopenOnLoad);
  out("PolicyPanel", PolicyPanel);
}
