#pragma once
// The photo's celebration: each time its object is shown (the emojis), the sound
// manager plays the celebration sound with one of its celebration effects, and its own
// particle systems (confetti beside the photo) burst.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

class CelebrationBurst : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> clip;
  std::vector<eng::Ref<eng::ParticleSystem>> particles;

  void OnEnable() override;
  void Inspect(eng::Inspector& out) override;
};
