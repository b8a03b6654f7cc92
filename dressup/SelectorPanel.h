#pragma once
// What the nine dress-up selectors share: the panel grows from 0.8 to 1 over 0.3 s
// each time it is shown (it drops to 0.8 at once when hidden, and a grow still running
// then stops, so the next opening starts from 0.8 again), and a choice whose item
// index lies outside the selector's arrays changes nothing and logs one warning. The
// fields stay on each selector.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class SelectorPanel : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // True when item i exists; otherwise one warning naming the selector.
  bool HasItem(int i, std::size_t count) const;
  // Two-sided selectors: both arrays must hold item i, and be of one length.
  bool HasItem(int i, std::size_t left, std::size_t right) const;
  // Shows the renderer's object with the chosen sprite.
  static void Wear(const eng::Ref<eng::SpriteRenderer>& sp, const eng::SpriteRef& sprite);
  static void Hide(const eng::Ref<eng::GameObject>& go);

 private:
  eng::Tween grow_;  // the grow of the latest opening; ended when hidden
};
