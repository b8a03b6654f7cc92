#pragma once
// The character's hair locks, in the order of her data (characters/<Name>.json), on
// her hair root ("Character/Tilt/Head/Hair" in the salon's scene file). The level fills
// it once, as it makes the locks. Whatever works on every lock (the towel, the wet
// look, the restart, the back-hair colour) names it in the scene file
// ("Character/Tilt/Head/Hair:HairLocks") and reads the locks from here; the stroke tool
// and the layout keep lists of their own (ComdPos::_hair, HairTest::hair), which the
// level fills from this one (CharacterLook).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "salon/hair/Hair.h"

class HairLocks : public eng::Component {
 public:
  std::vector<eng::Ref<Hair>> locks;

  // The locks of `list`, or none when it is not there.
  static const std::vector<eng::Ref<Hair>>& Of(const eng::Ref<HairLocks>& list);

  void Inspect(eng::Inspector& out) override;
};
