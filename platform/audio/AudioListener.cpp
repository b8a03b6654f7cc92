/*
 * Passes the global volume and pause to the current engine's audio system, looked up afresh on
 * each call, and holds neither value itself. Getters without a system quietly return defaults,
 * while setters go through the same lookup with a warning.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {
AudioSystem* Current(bool forWrite) {
  Engine* e = Engine::CurrentOrNull();
  AudioSystem* s = e != nullptr ? AudioSystem::For(*e) : nullptr;
  if (s == nullptr && forWrite) {
    // Shared by both setters, so the process logs this once however many changes are lost.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Debug::LogWarning("AudioListener: no audio system runs for the current engine; the change is lost");
    }
  }
  return s;
}
}  // namespace

float AudioListener::volume() {
  AudioSystem* s = Current(false);
  return s != nullptr ? s->masterVolume() : 1.0F;
}

void AudioListener::SetVolume(float v) {
  if (AudioSystem* s = Current(true)) s->SetMasterVolume(v);
}

bool AudioListener::pause() {
  AudioSystem* s = Current(false);
  return s != nullptr && s->paused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* s = Current(true)) s->SetPaused(paused);
}

}  // namespace eng
