#pragma once
// The per-scene sound-effect player: one source, the click sounds every button plays,
// and the celebration particles. The most recently created one is `instance` (it is
// never cleared; a removed one reads as absent).

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class SoundManagerObj : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> A_Source;
  std::vector<std::shared_ptr<eng::AudioClip>> Clicks;
  std::vector<eng::Ref<eng::ParticleSystem>> AllParticles;  // at least two (Play_Pr starts entry 1)
  static inline eng::Ref<SoundManagerObj> instance;

  void Awake() override;
  void Start() override;

  void Play_BtnEffect(const std::shared_ptr<eng::AudioClip>& clip);
  void Play_CompEffect(const std::shared_ptr<eng::AudioClip>& clip);
  void Play_Pr();
  void Play_Loop(const std::shared_ptr<eng::AudioClip>& clip);

  // The standard click of every button: a uniformly random entry of the registered
  // manager's Clicks. Without a manager or clicks, no sound (and no log spam).
  static void PlayClick();

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<SoundManagerObj>& ops);
};
