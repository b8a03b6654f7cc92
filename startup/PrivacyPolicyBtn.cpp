/*
 * Passes the button's click on to the ads manager; without a manager the click does nothing.
 */
#include "startup/PrivacyPolicyBtn.h"

#include "ads/AdsManager.h"
#include "platform/engine/ComponentTypes.h"

void PrivacyPolicyBtn::VisitWebsite() {
  if (AdsManager* m = AdsManager::Instance.get()) m->VisitPrivacyPolicy();
}

void PrivacyPolicyBtn::Operations(eng::Operations<PrivacyPolicyBtn>& ops) {
  ops("VisitWebsite", &PrivacyPolicyBtn::VisitWebsite);
}
