/*
 * Records how each lock looks when the level begins and puts that look back on request. Start and
 * Restart share start_, which is matched to the lock list by index alone, so the list has to keep
 * its order between the two calls. Restart treats the locks one by one, then does the level-wide
 * part once: the wet hair, the bubbles and its own button.
 */
#include "salon/RestartLevel.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/MainController.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLocks.h"
#include "salon/hair/WetHair.h"

namespace {

// No preset: SetHaire restores the pose and leaves the sprite to us.
constexpr int kNoPreset = -1;

eng::SpriteRenderer* Strand(const Hair& h) { return h._hair ? h._hair->GetComponent<eng::SpriteRenderer>() : nullptr; }

}  // namespace

void RestartLevel::Start() {
  start_.clear();
  for (const auto& ref : HairLocks::Of(hairLocks)) {
    Look look;
    // An empty reference still gets a default Look, so that start_[i] stays the look of lock i.
    if (Hair* h = ref.get()) {
      h->StartGame();
      if (eng::SpriteRenderer* sr = Strand(*h)) {
        look.sprite = sr->sprite;
        look.flipX = sr->flipX;
      }
      look.style = h->_HairStyle;
      look.objectLayer = h->gameObject().layer();
      look.layer = h->layer;
    }
    start_.push_back(look);
  }
}

void RestartLevel::Restart() {
  SoundManagerObj::PlayClick();
  const auto& locks = HairLocks::Of(hairLocks);
  // The second bound leaves alone locks that joined the list after Start, as they have no recorded
  // look.
  for (std::size_t i = 0; i < locks.size() && i < start_.size(); ++i) {
    Hair* h = locks[i].get();
    if (h == nullptr) continue;
    const Look& look = start_[i];
    h->SetHaire(kNoPreset, 0.0F);
    if (eng::SpriteRenderer* sr = Strand(*h)) {
      sr->sprite = look.sprite;
      sr->flipX = look.flipX;
    }
    h->_HairStyle = look.style;
    // BackHairColour reads a lock's colour from this object layer, so its next count sees the
    // start colours again.
    h->gameObject().SetLayer(look.objectLayer);
    h->ChangeLayer(look.layer);
    // The rest lengths (cut, grown, dried) are taken again from the restored pose.
    h->Start();
  }
  if (WetHair* wet = gameObject().engine().FindObjectOfType<WetHair>()) wet->DryAll();
  if (MainController* mc = controller.get()) {
    mc->DestroyBubbles();
    if (mc->RestartBtn) mc->RestartBtn->gameObject().SetActive(false);
  }
}

void RestartLevel::Inspect(eng::Inspector& out) {
  out("controller", controller)("hairLocks", hairLocks)("startLooks", start_.size());
}

void RestartLevel::Operations(eng::Operations<RestartLevel>& ops) { ops("Restart", &RestartLevel::Restart); }
