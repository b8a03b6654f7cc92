#pragma once
// Drives the seated character's animation state machine: a random idle gesture every
// 5 to 11 seconds, the dryer pose ("DryerAnim") while the dryer hair effect shows, and
// a random joy gesture on request. The most recently created one is `instance`.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class CharAnim : public eng::Component {
 public:
  std::vector<std::string> AnimNames;   // trigger names of the idle gestures
  std::vector<std::string> AnimNames2;  // trigger names of the joy gestures
  static inline eng::Ref<CharAnim> instance;

  void Awake() override;
  void Start() override;

  void DryerAnim();
  void JoyAnim();
  void Starting();

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<CharAnim>& ops);

 private:
  eng::Routine IdleLoop();
};
