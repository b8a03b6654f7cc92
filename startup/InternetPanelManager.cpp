/*
 * Shows a panel while the device is offline and removes it when the connection is back. Visibility
 * selects the trigger: a polling watcher added by Initialize, or the active-scene signal connected
 * in OnEnable. Both lead to Hide, which does the showing as well as the removing.
 */
#include "startup/InternetPanelManager.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/CheckInternetOverTime.h"

void InternetPanelManager::Initialize() {
  if (Visibility != PopupStatus::OnUpdateLoop) return;
  // Each call in this mode adds another watcher, so Initialize is meant to run once per object.
  auto& watcher = gameObject().AddComponent<CheckInternetOverTime>();
  eng::Ref<InternetPanelManager> self(this);
  watcher.SetCallback([self](bool status) {
    if (auto* m = self.get()) m->Hide(status);
  });
}

// True removes the panel, false shows it.
void InternetPanelManager::Hide(bool internetStatus) {
  eng::Engine& engine = gameObject().engine();
  if (internetStatus) {
    if (auto* panel = Panel.get()) engine.Destroy(*panel);
    Panel.reset();
    return;
  }
  // The remote setting blocks only the showing; a panel already up is still removed above. A set
  // Panel means one is on screen, so repeated offline reports do not stack copies.
  if (!AdsManager::RemoteSettings().ShowInternetPopup || Panel) return;
  eng::PrefabRef prefab = engine.resources().LoadPrefab(resourcePath);
  if (!prefab) {
    MonetizationLogger::LogError("No internet panel template at " + resourcePath);
    return;
  }
  eng::GameObject& panel = engine.Instantiate(*prefab);
  // Keeps the panel up across scene loads until a later call reports a connection.
  eng::DontDestroyOnLoad(panel);
  Panel = &panel;
}

void InternetPanelManager::ActiveSceneChanged(const eng::SceneInfo& /*previous*/, const eng::SceneInfo& /*next*/) {
  Hide(AdConstants::InternetAvailable());
}

void InternetPanelManager::OnEnable() {
  if (Visibility != PopupStatus::OnSceneChange) return;
  eng::Ref<InternetPanelManager> self(this);
  sceneChanged_ = gameObject().engine().activeSceneChanged.Connect([self](eng::SceneInfo a, eng::SceneInfo b) {
    if (auto* m = self.get()) m->ActiveSceneChanged(a, b);
  });
}

// Scene changes while this component is disabled neither show nor remove the panel.
void InternetPanelManager::OnDisable() { sceneChanged_.Disconnect(); }

void InternetPanelManager::Inspect(eng::Inspector& out) {
  out("Visibility", Visibility)("resourcePath", resourcePath)("Panel", Panel);
}
