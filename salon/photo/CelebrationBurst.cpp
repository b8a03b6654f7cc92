/*
 * Turns each enable of the object into one celebration; without a sound manager or a clip the
 * particles still play.
 */
#include "salon/photo/CelebrationBurst.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/Inspector.h"

void CelebrationBurst::OnEnable() {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get(); sm != nullptr && clip) sm->Play_CompEffect(clip);
  for (const auto& p : particles) {
    if (p) p->Play();
  }
}

void CelebrationBurst::Inspect(eng::Inspector& out) { out("clip", clip)("particles", particles); }
