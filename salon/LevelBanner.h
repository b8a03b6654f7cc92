#pragma once
// The level wants no banner: the table's tool row and the stage arrows sit along the
// bottom edge, where the banner is shown. When the level begins it hides the banner;
// the selection asks for it again when it begins (TutorialCheck).

#include "platform/engine/Component.h"

class LevelBanner : public eng::Component {
 public:
  void Start() override;
};
