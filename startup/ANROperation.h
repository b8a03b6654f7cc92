#pragma once
// Starts the application-not-responding watchdog ("ANRSucker") once, for the whole run.

#include "platform/engine/Component.h"

class ANROperation : public eng::Component {
 public:
  void Awake() override;
  void Start() override;
  // The run is ending (the main loop shuts down): the watchdog stops with it.
  void OnDestroy() override;
  // The main loop runs no frames in the background: the watchdog must not count that.
  void OnApplicationPause(bool paused) override;
};
