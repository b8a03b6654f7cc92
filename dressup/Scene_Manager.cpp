#include "dressup/Scene_Manager.h"

#include <functional>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "startup/LoadingAd.h"

namespace {

// The loading screen lives in the first scene and outlives this one; the sequence runs
// on it. A scene opened on its own (a developer run) has none: the scene then changes
// at once.
void ThroughLoadingScreen(std::function<void()> open, const std::string& name, const char* what) {
  if (LoadingAd* loading = LoadingAd::_instance.get()) {
    loading->StartCoroutine(loading->StartLoading(std::move(open), name, what));
    return;
  }
  eng::Debug::LogWarning("Scene_Manager: no loading screen, the scene changes at once");
  open();
}

}  // namespace

void Scene_Manager::SelectionScene(const std::string& scenename) {
  ThroughLoadingScreen([scenename] { eng::SceneManager::LoadSceneAsync(scenename); }, SceneName, "Start");
}

void Scene_Manager::RestartButton() {
  // The level as it is now, even if the loading screen's ad comes first.
  std::string level = eng::SceneManager::GetActiveScene().name;
  ThroughLoadingScreen([level] { eng::SceneManager::LoadScene(level); }, SceneName, "Restart");
}

void Scene_Manager::SelectScene() {
  if (AdsManager* ads = AdsManager::Instance.get(); ads != nullptr && ads->HasInterstitial()) {
    ads->ShowInterstitial("LevelComplete");
  }
  eng::SceneManager::LoadSceneAsync("Selection");
}

void Scene_Manager::Inspect(eng::Inspector& out) { out("SceneName", SceneName); }

void Scene_Manager::Operations(eng::Operations<Scene_Manager>& ops) {
  ops("SelectionScene", &Scene_Manager::SelectionScene)("RestartButton", &Scene_Manager::RestartButton)(
      "SelectScene", &Scene_Manager::SelectScene);
}
