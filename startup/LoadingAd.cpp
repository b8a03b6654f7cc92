/*
 * Runs the timed loading sequences around an interstitial request. Update turns two elapsed-time
 * counters into the flags ADShow and AdShowBtn. StartLoading tests the first and either runs the
 * caller's callback at once or parks it in the members for AddLoad_Scenerio; AdShowAfterDelay
 * tests the second. A sequence that puts the panel up clears it, fades it in, waits and requests
 * the ad, then resets both timers and both flags, so one kind of ad also restarts the wait for the
 * other.
 */
#include "startup/LoadingAd.h"

#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UiTweens.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/AnalyticsManager.h"

namespace {
constexpr float kToolFadeOut = 0.6F;  // real seconds
}  // namespace

// "Releasing memory no longer referenced" after each sequence: C++ frees as it goes,
// so the loading screen has nothing to collect.

void LoadingAd::Awake() {
  _instance = this;
  // Surviving scene loads lets AddLoad_Scenerio finish its report and hide the panel after its
  // callback has changed the scene.
  eng::DontDestroyOnLoad(gameObject());
}

void LoadingAd::Update() {
  // Read again each frame, so a changed remote delay applies at once. A counter stands still while
  // its flag is up, and the comparison is strict: with a delay of 30, a timer at exactly 30 is not
  // due yet.
  auto delay = static_cast<float>(AdsManager::RemoteSettings().NextInterstitialDelay);
  if (!ADShow) {
    timer += eng::Time::deltaTime();
    if (timer > delay) {
      ADShow = true;
      timer = 0.0F;
    }
  }
  if (!AdShowBtn) {
    Adtimer += eng::Time::deltaTime();
    if (Adtimer > delay) {
      AdShowBtn = true;
      Adtimer = 0.0F;
    }
  }
}

void LoadingAd::ShowBg(bool on) {
  if (auto* bg = BgPanel.get()) bg->SetActive(on);
}

std::vector<eng::ui::Text*> LoadingAd::PanelTexts() const {
  std::vector<eng::ui::Text*> texts;
  if (auto* bg = BgPanel.get()) bg->GetComponentsInChildren<eng::ui::Text>(texts, true);
  return texts;
}

void LoadingAd::ClearPanel() {
  for (auto& ref : AllImgs) {
    if (auto* img = ref.get()) {
      // A fade still running must be killed first, or its next step would overwrite the alpha set
      // here.
      eng::tw::Kill(*img);
      img->color = eng::Color(1, 1, 1, 0);
    }
  }
  for (eng::ui::Text* text : PanelTexts()) {
    eng::tw::Kill(*text);
    text->color.a = 0.0F;
  }
}

void LoadingAd::SetPanelAlpha(float alpha) {
  for (auto& ref : AllImgs) {
    if (auto* img = ref.get()) {
      eng::tw::Kill(*img);
      img->color.a = alpha;
    }
  }
  for (eng::ui::Text* text : PanelTexts()) {
    eng::tw::Kill(*text);
    text->color.a = alpha;
  }
}

void LoadingAd::FadePanel(float alpha, float seconds) {
  // Real time, with the panel's waits: a fade-out ends when the wait for the hide does.
  for (auto& ref : AllImgs) {
    if (auto* img = ref.get()) eng::tw::DOFade(*img, alpha, seconds).SetUpdate(true);
  }
  for (eng::ui::Text* text : PanelTexts()) eng::tw::DOFade(*text, alpha, seconds).SetUpdate(true);
}

void LoadingAd::ReportProgression(const std::string& character, const std::string& level) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", character, level});
}

// The parameters are taken by value so that the coroutine owns them; references could dangle once
// it suspends.
eng::Routine LoadingAd::StartLoading(std::function<void()> Func, std::string CharacterName, std::string LevelName) {
  if (ADShow) {
    Fu = std::move(Func);
    CharName = std::move(CharacterName);
    LvlName = std::move(LevelName);
    StartCoroutine(AddLoad_Scenerio());
    co_return;
  }
  // No ad is due: the callback runs without the panel being raised. An empty function is skipped
  // because calling one throws.
  if (Func) Func();
  ReportProgression(CharacterName, LevelName);
  co_await eng::WaitForSecondsRealtime{0.5F};
  ShowBg(false);
}

eng::Routine LoadingAd::AddLoad_Scenerio() {
  // Tested again because NextClick starts this sequence without looking at the flag. With no ad
  // due, the panel and the wait are skipped and the stored callback runs straight away.
  if (ADShow) {
    ClearPanel();
    ShowBg(true);
    FadePanel(1.0F, 0.5F);
    // The 0.5 s fade-in runs inside this wait, so the panel stands at full alpha for about 3.5 s.
    // LoadingProgress fills over the same 4 s by default; change both together.
    co_await eng::WaitForSecondsRealtime{4.0F};
    if (auto* m = AdsManager::Instance.get(); m != nullptr && m->HasInterstitial())
      m->ShowInterstitial("LevelComplete");
    timer = 0.0F;
    Adtimer = 0.0F;
    SetPanelAlpha(0.0F);
  }
  ADShow = false;
  AdShowBtn = false;
  if (Fu) {
    auto fu = Fu;  // the scene change may start another loading sequence
    fu();
  }
  ReportProgression(CharName, LvlName);
  FadePanel(0.0F, 1.0F);
  ShowBg(false);
}

// When an ad is due, the panel is up for about 4 + 1 + 0.6 = 5.6 s of real time, whether or not an
// interstitial was ready.
eng::Routine LoadingAd::AdShowAfterDelay() {
  if (!AdShowBtn) {
    ADShow = false;
    AdShowBtn = false;
    ShowBg(false);
    co_return;
  }
  ClearPanel();
  ShowBg(true);
  FadePanel(1.0F, 0.5F);
  co_await eng::WaitForSecondsRealtime{4.0F};
  if (auto* m = AdsManager::Instance.get(); m != nullptr && m->HasInterstitial()) m->ShowInterstitial("Tool_Select");
  timer = 0.0F;
  Adtimer = 0.0F;
  co_await eng::WaitForSecondsRealtime{1.0F};
  FadePanel(0.0F, kToolFadeOut);
  ADShow = false;
  AdShowBtn = false;
  // Hidden once faded: hiding it with the fade's start would cut the panel off at once.
  co_await eng::WaitForSecondsRealtime{kToolFadeOut};
  ShowBg(false);
}

void LoadingAd::NextClick() {
  StartCoroutine(AddLoad_Scenerio());
  if (auto* next = NextBtn.get()) next->SetActive(false);
  if (auto* nxt = Nxt.get()) nxt->anchoredPosition = {210.0F, 101.0F};
}

void LoadingAd::Inspect(eng::Inspector& out) {
  out("AllImgs", AllImgs)("BgPanel", BgPanel)("timer", timer)("Adtimer", Adtimer)("NextBtn", NextBtn);
  out("ADShow", ADShow)("AdShowBtn", AdShowBtn)("CharName", CharName)("LvlName", LvlName);
}
