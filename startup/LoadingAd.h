#pragma once
// The loading screen: a full-screen panel that fades in, stays 4 s of real time, asks
// the ads manager for an interstitial and fades out, used when the player leaves a
// scene and when a tool is picked. Two game-time timers make each kind of ad "due" once
// the remote interstitial delay has passed.
//
// Everything on the panel fades with it: the images of AllImgs (whitened first, their
// colours live in their sprites) and the panel's texts (their own colour, only the
// alpha fades). The fades run on real time, as the panel's waits do. While the panel is
// up it takes every touch (a TouchBlocker on BgPanel): nothing below it changes.
//
// StartLoading and AdShowAfterDelay return sequences that the caller starts on the
// loading screen itself (LoadingAd::_instance->StartCoroutine(...)), so that they
// outlive the scene they were started from.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class LoadingAd : public eng::Component {
 public:
  static inline eng::Ref<LoadingAd> _instance;  // the most recently created one

  std::vector<eng::Ref<eng::ui::Image>> AllImgs;
  eng::Ref<eng::GameObject> BgPanel;
  float timer = 0.0F;    // game seconds towards the next scene-change ad
  float Adtimer = 0.0F;  // game seconds towards the next tool ad
  eng::Ref<eng::GameObject> _Text;
  eng::Ref<eng::GameObject> NextBtn;
  eng::Ref<eng::ui::RectTransform> Nxt;
  bool ADShow = false;
  bool AdShowBtn = false;
  std::function<void()> Fu;
  std::string CharName;
  std::string LvlName;

  void Awake() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;

  eng::Routine StartLoading(std::function<void()> Func, std::string CharacterName, std::string LevelName);
  eng::Routine AdShowAfterDelay();
  eng::Routine AddLoad_Scenerio();
  void NextClick();

 private:
  // The panel's texts, found under BgPanel (shown or not).
  [[nodiscard]] std::vector<eng::ui::Text*> PanelTexts() const;
  // Whitens the images and clears every alpha: the start of a fade-in.
  void ClearPanel();
  void FadePanel(float alpha, float seconds);
  void SetPanelAlpha(float alpha);
  void ShowBg(bool on);
  void ReportProgression(const std::string& character, const std::string& level);
};
