#include "dressup/Unlocking.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"

void Unlocking::Start() {
  if (eng::PlayerPrefs::GetInt(name(), 0) != 1) return;
  if (playing) playing->interactable = true;
  gameObject().SetActive(false);
}

void Unlocking::OnMouseDown() { AskForReward(); }

void Unlocking::OnPointerDown(eng::ui::PointerEventData& /*e*/) { AskForReward(); }

void Unlocking::AskForReward() {
  AdsManager* ads = AdsManager::Instance.get();
  if (ads == nullptr) {
    eng::Debug::LogWarning("Unlocking: no ads manager, '" + name() + "' stays locked");
    return;
  }
  // The reward may come after the lock is gone (the scene changed behind the ad): the
  // unlock is stored all the same.
  ads->ShowRewarded(
      [lock = eng::Ref<Unlocking>(this), key = name()] {
        if (Unlocking* l = lock.get()) {
          l->PermanentUnlock();
        } else {
          eng::PlayerPrefs::SetInt(key, 1);
          eng::PlayerPrefs::Save();
        }
      },
      "UnlockChar");
}

void Unlocking::PermanentUnlock() {
  if (playing) playing->interactable = true;
  eng::PlayerPrefs::SetInt(name(), 1);
  eng::PlayerPrefs::Save();  // a crash right after the ad must not take the unlock back
  gameObject().SetActive(false);
}

void Unlocking::Inspect(eng::Inspector& out) { out("playing", playing); }

void Unlocking::Operations(eng::Operations<Unlocking>& ops) { ops("PermanentUnlock", &Unlocking::PermanentUnlock); }
