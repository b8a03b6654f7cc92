#include "dressup/SelectorPanel.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

void SelectorPanel::OnEnable() { grow_ = eng::tw::DOScale(transform(), 1.0F, 0.3F); }

void SelectorPanel::OnDisable() {
  // Tweens run on hidden objects too: a panel closed by a quick choice would finish its
  // grow while hidden and open next time at full size.
  grow_.Kill();
  transform().SetLocalScale({0.8F, 0.8F, 0.8F});
}

bool SelectorPanel::HasItem(int i, std::size_t count) const {
  if (i >= 0 && static_cast<std::size_t>(i) < count) return true;
  eng::Debug::LogWarning(eng::Str(TypeName(), ": item ", i, " is not one of its ", count, " items; nothing changes"));
  return false;
}

bool SelectorPanel::HasItem(int i, std::size_t left, std::size_t right) const {
  if (left != right) {
    eng::Debug::LogWarning(eng::Str(TypeName(), ": its left and right items differ in number (", left, " and ", right,
                                    "); nothing changes"));
    return false;
  }
  return HasItem(i, left);
}

void SelectorPanel::Wear(const eng::Ref<eng::SpriteRenderer>& sp, const eng::SpriteRef& sprite) {
  if (!sp) return;
  sp->gameObject().SetActive(true);
  sp->sprite = sprite;
}

void SelectorPanel::Hide(const eng::Ref<eng::GameObject>& go) {
  if (go) go->SetActive(false);
}
