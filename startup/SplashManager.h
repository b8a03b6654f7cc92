#pragma once
// The start-up scene's gate: nothing of the monetization layer starts before the player
// has accepted the privacy policy once ("PrivacyPolicy" = 1). On a later run it starts
// the ads manager and the follow-up in its first frame; on a first run it puts up the
// policy panel and the hidden "Use Logs" switch, and starts them on acceptance.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "startup/SplashCallback.h"
#include "startup/SplashPolicyPanel.h"

class SplashManager : public eng::Component {
 public:
  eng::Ref<SplashCallback> Callback;
  std::string resourcePath = SplashPolicyPanel::kPrefabPath;
  bool ShowAppopenOnLoad = true;  // kept for the scene data; nothing reads it
  eng::Ref<eng::GameObject> PolicyPanel;

  void OnPolicyAccepted();
  // The accept button.
  void Accept();
  // The policy button.
  void VisitWebsite();

  void Start() override;
  void Inspect(eng::Inspector& out) override;
};
