/*
 * Adds up unscaled time and reads reachability each time more than a second has gathered.
 */
#include "startup/CheckInternetOverTime.h"

#include "ads/AdConstants.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"

void CheckInternetOverTime::Update() {
  timer += eng::Time::unscaledDeltaTime();
  if (timer <= 1.0F) return;
  timer = 0.0F;
  bool now = AdConstants::InternetAvailable();
  // The status starts as true, so being online at the first poll reports nothing.
  if (now == status) return;
  status = now;
  if (statusChanged) statusChanged(now);
}

void CheckInternetOverTime::Inspect(eng::Inspector& out) { out("timer", timer)("status", status); }
