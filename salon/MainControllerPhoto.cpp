// The level controller's photo, rating and completion sequences.
#include "ads/MonetizationSettings.h"
#include "dressup/SoundManagerObj.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UiTweens.h"
#include "salon/MainController.h"
#include "salon/photo/CameraController.h"
#include "startup/AnalyticsManager.h"

namespace {

constexpr const char* kIsRated = "IsRated";

void ShowObject(const eng::Ref<eng::GameObject>& go) {
  if (go) go->SetActive(true);
}

}  // namespace

void MainController::TakePic() { StartCoroutine(PhotoSequence()); }

eng::Routine MainController::PhotoSequence() {
  ShowObject(ZoomImage);
  if (ZoomObj) eng::tw::DOScale(ZoomObj->transform(), 1.1F, 0.4F).SetLoops(2, eng::LoopType::Yoyo);
  co_await eng::WaitForSeconds{0.8F};

  if (FlashImage) {
    FlashImage->gameObject().SetActive(true);
    // Every photo flashes: the last one's fade left the image clear.
    FlashImage->color.a = 1.0F;
    eng::tw::DOFade(*FlashImage, 0.0F, 0.3F);
  }
  co_await eng::WaitForSeconds{0.3F};

  if (ZoomImage) ZoomImage->SetActive(false);
  ObjctFalse(false);  // the buttons and hints stay out of the photo
  if (CameraController* camera = _CameraController.get()) {
    camera->TakeAutoScreenShot();
  } else {
    eng::Debug::LogWarning("MainController: no camera controller, the photo is not taken");
    ObjctFalse(true);  // nothing will bring them back otherwise
  }
  co_await eng::WaitForSeconds{0.2F};

  ++LevelNo;
  eng::Debug::Log(eng::Str("Level no is ", LevelNo));
  if (LevelNo % 2 == 1 && eng::PlayerPrefs::GetInt(kIsRated, 0) != 1 && CustomRatingPanel) {
    // The panel's buttons carry on with the celebration.
    ratingAnswered_ = false;
    ratingClosed_ = false;
    CustomRatingPanel->SetActive(true);
    co_return;
  }
  co_await Celebration();
}

eng::Routine MainController::Celebration() {
  if (PicPanel) {
    PicPanel->SetActive(true);
    eng::tw::DOScale(PicPanel->transform(), 1.0F, 0.3F);
  }
  co_await eng::WaitForSeconds{0.2F};

  ShowObject(Emojis);
  if (FinalImg) {
    FinalImg->gameObject().SetActive(true);
    FinalImg->SetNativeSize();
  }
  co_await eng::WaitForSeconds{0.5F};

  if (finalbtn) {
    finalbtn->SetActive(true);
    eng::tw::DOScale(finalbtn->transform(), 0.6F, 0.5F);
  }
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", CharacterName, "Complete"});
}

void MainController::StarsClick(int num) {
  // A second tap (the scene also switches the buttons off) would rate or celebrate twice.
  if (ratingAnswered_) return;
  ratingAnswered_ = true;
  if (num < 0) {
    NoThanksToCloseRating();
  } else {
    if (num >= static_cast<int>(Stars.size())) {
      eng::Debug::LogWarning(eng::Str("MainController: star ", num, " pressed, but the panel has ", Stars.size()));
    }
    for (int i = 0; i <= num && i < static_cast<int>(Stars.size()); ++i) {
      eng::GameObject* star = Stars[static_cast<std::size_t>(i)].get();
      eng::Transform* filled = star != nullptr ? star->transform().GetChild(0) : nullptr;
      if (filled != nullptr) filled->gameObject().SetActive(true);
    }
    if (num >= 3) {
      Invoke([this] { RateUs(); }, 1.1F);
    } else {
      NoThanksToCloseRating();
    }
  }
  SoundManagerObj::PlayClick();
}

void MainController::RateUs() {
  eng::PlayerPrefs::SetInt(kIsRated, 1);
  const std::string& link = MonetizationSettings::Current().StoreUrl;
  if (link.empty()) {
    eng::Debug::LogWarning("MainController: no store page link configured");
  } else {
    eng::DeviceServices::Get().OpenURL(link);
  }
  NoThanksToCloseRating();
  SoundManagerObj::PlayClick();
}

void MainController::NoThanksToCloseRating() {
  // Reached from a star, from the rating, or from a close button of its own: the panel
  // closes, and the celebration starts, once.
  if (ratingClosed_) return;
  ratingClosed_ = true;
  ratingAnswered_ = true;
  if (CustomRatingPanel) CustomRatingPanel->SetActive(false);
  SoundManagerObj::PlayClick();
  StartCoroutine(Celebration());
}

void MainController::FinalBtns() { eng::SceneManager::LoadScene("Selection"); }
