#pragma once
// A one-time overlay: at the player's first touch after its first second (real time)
// it goes away for the rest of the run and turns the automatic app-open show off.

#include "platform/engine/Component.h"

class AppOpenStandby : public eng::Component {
 public:
  static inline bool flag = true;  // not dismissed yet in this run
  float timer = 0.0F;              // real seconds since the overlay began

  void Inspect(eng::Inspector& out) override;
  void Start() override;
  void Update() override;
};
