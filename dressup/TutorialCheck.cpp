/*
 * Requests the banner once at start, or logs a warning without an ads manager.
 */
#include "dressup/TutorialCheck.h"

#include "ads/AdsManager.h"
#include "platform/engine/Log.h"

void TutorialCheck::Start() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowBanner();
  } else {
    eng::Debug::LogWarning("TutorialCheck: no ads manager, no banner");
  }
}
