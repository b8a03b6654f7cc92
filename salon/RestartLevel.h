#pragma once
// The restart button's action. When begun (after HairTest has given the locks their
// layers) it captures every lock's start pose (Hair::StartGame) and remembers its start
// look: sprite, style, colour layer and drawing layer. Restart puts every lock back:
// Hair::SetHaire restores pose, strand and collider (with no preset, so the sprite is
// the character's own), then the start look and the rest lengths; the foam is cleared
// and the button hides until a tool reaches the hair again.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class HairLocks;
class MainController;

class RestartLevel : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<HairLocks> hairLocks;

  void Start() override;
  void Restart();
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<RestartLevel>& ops);

 private:
  struct Look {
    eng::SpriteRef sprite;
    std::string style;
    int objectLayer = 0;
    int layer = 0;
    bool flipX = false;
  };
  std::vector<Look> start_;
};
