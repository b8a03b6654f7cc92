#include "startup/ConsentPreferences.h"

#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdmobConsentController.h"

void ConsentPreferences::Start() { UpdateButton(); }

void ConsentPreferences::UpdateButton() {
  // "Not yet known" counts as not required: the button only shows what can be opened.
  bool required =
      sdk::Consent().privacyOptionsRequirementStatus() == sdk::ump::PrivacyOptionsRequirementStatus::Required;
  if (auto* button = SettingsBtn.get()) button->gameObject().SetActive(required);
}

void ConsentPreferences::OpenSettings() {
  AdsManager* manager = AdsManager::Instance.get();
  AdmobConsentController* consent = manager != nullptr ? manager->ConsentSettings.get() : nullptr;
  if (consent == nullptr) {
    MonetizationLogger::LogError("Failed to show privacy options with error : no consent controller");
    return;
  }
  if (auto* panel = LoadingPanel.get()) panel->SetActive(true);
  eng::Ref<ConsentPreferences> self(this);
  consent->ShowPrivacyOptionsForm([self](const std::optional<std::string>& error) {
    ThreadDispatcher::Enqueue([self, error] {
      if (ConsentPreferences* p = self.get()) {
        if (auto* panel = p->LoadingPanel.get()) panel->SetActive(false);
        p->UpdateButton();
      }
      // The player's new choice reaches the networks also when the screen that asked
      // is gone (the form outlives a scene change).
      if (error) {
        MonetizationLogger::LogError("Failed to show privacy options with error : " + *error);
      } else {
        AdsManager::ApplyConsentSettings();
      }
    });
  });
}

void ConsentPreferences::Inspect(eng::Inspector& out) { out("LoadingPanel", LoadingPanel)("SettingsBtn", SettingsBtn); }

void ConsentPreferences::Operations(eng::Operations<ConsentPreferences>& ops) {
  ops("OpenSettings", &ConsentPreferences::OpenSettings);
}
