/*
 * Holds the splash with a coroutine, then moves on to the selection scene whether or not there is
 * an ads manager.
 */
#include "dressup/SplashObj.h"

#include "ads/AdsManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void SplashObj::Start() { StartCoroutine(OpenSelection()); }

eng::Routine SplashObj::OpenSelection() {
  co_await eng::WaitForSeconds{6.0F};
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowBanner();
  } else {
    eng::Debug::LogWarning("SplashObj: no ads manager, no banner");
  }
  eng::SceneManager::LoadScene("Selection");
}
