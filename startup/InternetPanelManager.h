#pragma once
// Puts the no-internet panel over the game when reachability is lost and removes it
// when it returns; re-evaluated once a second (OnUpdateLoop) or at each active scene
// change (OnSceneChange). The remote "ShowInternetPopup" switch can turn the panel off.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"

class InternetPanelManager : public eng::Component {
 public:
  enum class PopupStatus : int { NeverShow = 0, OnUpdateLoop = 1, OnSceneChange = 2 };

  PopupStatus Visibility = PopupStatus::OnSceneChange;
  std::string resourcePath = "Prefabs/InternetPanel";
  eng::Ref<eng::GameObject> Panel;

  void Inspect(eng::Inspector& out) override;
  void Initialize();
  void Hide(bool internetStatus);
  void ActiveSceneChanged(const eng::SceneInfo& previous, const eng::SceneInfo& next);

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::ScopedConnection sceneChanged_;
};
