/*
 * Runs the watchdog from Start to OnDestroy, forwards application pauses to it, and keeps its
 * object alive across scene loads.
 */
#include "startup/ANROperation.h"

#include "platform/android/ANRSucker.h"
#include "platform/engine/Scene.h"

void ANROperation::Awake() { eng::DontDestroyOnLoad(gameObject()); }

void ANROperation::Start() {
  android::ANRSucker::create();
  android::ANRSucker::start();
}

void ANROperation::OnDestroy() { android::ANRSucker::stop(); }

void ANROperation::OnApplicationPause(bool paused) { android::ANRSucker::pause(paused); }
