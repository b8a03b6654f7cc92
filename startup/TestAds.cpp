/*
 * Handlers for trying out the ads by hand: a scene's buttons reach them through Operations, and
 * the ad handlers forward to the ads manager, doing nothing when there is none. A banner is
 * requested as soon as the component starts. ShowRewarded and ShowConsentForm also pass callbacks,
 * which handle the result when it arrives.
 */
#include "startup/TestAds.h"

#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Scene.h"
#include "startup/AdmobConsentController.h"

namespace {
// Looked up on each call, so no handler keeps a pointer to a manager that may since have been
// destroyed.
AdsManager* Manager() { return AdsManager::Instance.get(); }
}  // namespace

void TestAds::Start() { BannerShow(); }

void TestAds::Update() {
  // Three or more fingers at once turn the automatic app-open ad off. The flag makes this happen
  // once, however long the touch lasts, and it is set even when there is no manager.
  if (eng::Input::touchCount() > 2 && !flag) {
    flag = true;
    if (AdsManager* m = Manager()) m->SetAppOpenAutoShow(false);
  }
}

void TestAds::ShowInterstitial() {
  if (AdsManager* m = Manager()) m->ShowInterstitial("TestAds");
}

void TestAds::ShowRewarded() {
  AdsManager* m = Manager();
  if (m == nullptr) return;
  // The reward callback can run after a scene change has destroyed this component, so it checks
  // the reference before it touches the counter or the label.
  eng::Ref<TestAds> self(this);
  m->ShowRewarded(
      [self] {
        TestAds* t = self.get();
        if (t == nullptr) return;
        ++t->rewardCount;
        if (auto* text = t->RewardCounter.get()) text->text = "Reward Count : " + std::to_string(t->rewardCount);
      },
      "TestAds_Count");
}

void TestAds::BannerShow() {
  if (AdsManager* m = Manager()) m->ShowBanner();
}
void TestAds::BannerHide() {
  if (AdsManager* m = Manager()) m->HideBanner();
}
void TestAds::BannerDestroy() {
  if (AdsManager* m = Manager()) m->DestroyBanner();
}
void TestAds::MrecShow() {
  if (AdsManager* m = Manager()) m->ShowMREC();
}
void TestAds::MrecHide() {
  if (AdsManager* m = Manager()) m->HideMREC();
}
void TestAds::MrecDestroy() {
  if (AdsManager* m = Manager()) m->DestroyMREC();
}
void TestAds::ShowPrivacyPolicy() {
  if (AdsManager* m = Manager()) m->VisitPrivacyPolicy();
}

// Reloads by build index, so the active scene must be one that has an index.
void TestAds::ReloadScene() { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex); }

void TestAds::ShowConsentForm() {
  AdsManager* m = Manager();
  AdmobConsentController* consent = m != nullptr ? m->ConsentSettings.get() : nullptr;
  if (consent == nullptr) return;
  consent->ShowPrivacyOptionsForm([](const std::optional<std::string>& error) {
    // The result is handled through the dispatcher's queue, not inside the form's callback. The
    // error is captured by value because the reference may not outlive that callback.
    ThreadDispatcher::Enqueue([error] {
      if (error) {
        MonetizationLogger::LogError("Failed to show privacy options with error : " + *error);
      } else {
        AdsManager::ApplyConsentSettings();
      }
    });
  });
}

void TestAds::Inspect(eng::Inspector& out) {
  out("RewardCounter", RewardCounter)("rewardCount", rewardCount)("flag", flag);
}

// The strings are the names that scene files call, so changing one breaks the buttons bound to it.
void TestAds::Operations(eng::Operations<TestAds>& ops) {
  ops("ShowInterstitial", &TestAds::ShowInterstitial)("ShowRewarded", &TestAds::ShowRewarded);
  ops("BannerShow", &TestAds::BannerShow)("BannerHide", &TestAds::BannerHide)("BannerDestroy", &TestAds::BannerDestroy);
  ops("MrecShow", &TestAds::MrecShow)("MrecHide", &TestAds::MrecHide)("MrecDestroy", &TestAds::MrecDestroy);
  ops("ShowPrivacyPolicy", &TestAds::ShowPrivacyPolicy)("ReloadScene", &TestAds::ReloadScene);
  ops("ShowConsentForm", &TestAds::ShowConsentForm);
}
