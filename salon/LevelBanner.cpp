/*
 * Hides the ad banner at Start if there is an AdsManager.
 */
#include "salon/LevelBanner.h"

#include "ads/AdsManager.h"

void LevelBanner::Start() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}
