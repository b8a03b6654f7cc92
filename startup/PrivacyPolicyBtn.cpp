/*
 * Passes a button tap on to the ads manager, if there is one.
 */
#include "startup/PrivacyPolicyBtn.h"

#include "ads/AdsManager.h"

void PrivacyPolicyBtn::VisitWebsite() {
  if (AdsManager* m = AdsManager::Instance.get()) m->VisitPrivacyPolicy();
}
