/*
 * Keeps the parent's button locked until a rewarded ad pays out: a click on this overlay requests
 * the ad, and the reward stores the unlock, enables the button and hides the overlay. Start
 * restores that state from the same stored key.
 */
#include "ads/RewardedAdAdapter.h"

#include "ads/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"

void RewardedAdAdapter::Start() {
  if (eng::Transform* parent = transform().parent()) CurrBtn = parent->gameObject().GetComponent<eng::ui::Button>();
  if (auto* own = GetComponent<eng::ui::Button>()) click_ = own->onClick.AddListener([this] { CallRewardedAd(); });
  // The key is the object's name, so renaming the object orphans its stored unlock.
  bool unlocked = eng::PlayerPrefs::GetInt(gameObject().name, 0) == 1;
  if (auto* btn = CurrBtn.get()) btn->interactable = unlocked;
  if (unlocked) gameObject().SetActive(false);
}

void RewardedAdAdapter::CallRewardedAd() {
  if (auto* manager = AdsManager::Instance.get()) {
    // The manager keeps the callback, which may outlive this overlay, hence a Ref checked on use.
    eng::Ref<RewardedAdAdapter> self(this);
    manager->ShowRewarded(
        [self] {
          if (auto* overlay = self.get()) overlay->OnComp();
        },
        PlacementName);
  }
}

void RewardedAdAdapter::OnComp() {
  eng::PlayerPrefs::SetInt(gameObject().name, 1);
  // Saved at once: the player earned this, and a crash right after must not lose it.
  eng::PlayerPrefs::Save();
  if (auto* btn = CurrBtn.get()) btn->interactable = true;
  gameObject().SetActive(false);
}

void RewardedAdAdapter::Inspect(eng::Inspector& out) { out("PlacementName", PlacementName)("CurrBtn", CurrBtn); }
