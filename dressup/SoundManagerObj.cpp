/*
 * Plays sound effects and celebration particles, with one audio source shared by the loop and the
 * short effects. Awake registers the component in the static instance, through which PlayClick
 * finds it without the caller holding a reference; the other methods act on the object they are
 * called on.
 */
#include "dressup/SoundManagerObj.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

void SoundManagerObj::Awake() { instance = this; }

// One finger at a time: the tools follow the first touch only.
void SoundManagerObj::Start() { eng::Input::SetMultiTouchEnabled(false); }

void SoundManagerObj::Play_BtnEffect(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!A_Source) return;
  A_Source->clip = clip;
  A_Source->PlayOneShot(clip);
}

void SoundManagerObj::Play_CompEffect(const std::shared_ptr<eng::AudioClip>& clip) {
  Play_BtnEffect(clip);
  if (AllParticles.empty()) return;
  // The upper bound must be exclusive: with 3 effects the call is Range(0, 3) and the index has to
  // be 0, 1 or 2. The empty list is turned away above because it has no valid index.
  const auto& p = AllParticles[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(AllParticles.size())))];
  if (p) p->Play();
}

void SoundManagerObj::Play_Pr() {
  // Entry 1 is the second effect, so a list of one is refused as well.
  if (AllParticles.size() < 2) {
    eng::Debug::LogWarning("SoundManagerObj: Play_Pr needs two celebration effects");
    return;
  }
  if (AllParticles[1]) AllParticles[1]->Play();
}

void SoundManagerObj::Play_Loop(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!A_Source) return;
  A_Source->clip = clip;
  // Stays at 0.75 for every later effect on this source.
  A_Source->SetVolume(0.75F);
  A_Source->Play();
}

void SoundManagerObj::PlayClick() {
  SoundManagerObj* sm = instance.get();
  if (sm == nullptr || sm->Clicks.empty()) return;
  sm->Play_BtnEffect(sm->Clicks[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(sm->Clicks.size())))]);
}

void SoundManagerObj::Inspect(eng::Inspector& out) {
  out("A_Source", A_Source)("Clicks", Clicks)("AllParticles", AllParticles)("instance", std::as_const(instance));
}

void SoundManagerObj::Operations(eng::Operations<SoundManagerObj>& ops) {
  // PlayClick is static, so a lambda without captures, made a plain function pointer by the +,
  // supplies the component parameter.
  ops(
      "PlayClick", +[](SoundManagerObj& /*self*/) { SoundManagerObj::PlayClick(); });
  ops("Play_Pr", &SoundManagerObj::Play_Pr);
}
