/*
 * Runs one ping at a time as a coroutine: CheckInternetConnection sets busy, StartPing polls the
 * probe, and PingFinished clears the state and reports the result.
 */
#include "startup/InternetConnectivity.h"

#include "ads/MonetizationSettings.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

void InternetConnectivity::Awake() {
  if (!_instance) _instance = this;
  if (pingTarget.empty()) pingTarget = MonetizationSettings::Current().PingTarget;
}

void InternetConnectivity::CheckInternetConnection(Callback action) {
  if (busy) return;
  busy = true;
  StartCoroutine(StartPing(pingTarget, std::move(action)));
}

eng::Routine InternetConnectivity::StartPing(std::string ip, Callback action) {
  std::shared_ptr<eng::PingProbe> probe = eng::DeviceServices::Get().StartPing(ip);
  while (!probe->isDone() && tempTime < timeOut) {
    // One frame's duration per wait: the limit stretches over more real time than timeOut.
    tempTime += eng::Time::deltaTime();
    // At 60 frames per second each round adds about 0.017, so a timeOut of 1 takes some 60 rounds,
    // roughly 3 s or more.
    co_await eng::WaitForSeconds{0.05F};
  }
  PingFinished(probe, action);
}

void InternetConnectivity::PingFinished(std::shared_ptr<eng::PingProbe> p, const Callback& action) {
  busy = false;
  eng::Debug::Log(eng::Str("Ping is : ", p->time()));
  // Busy and tempTime are both reset before the action runs, so the action may itself start a new
  // check.
  float waited = tempTime;
  tempTime = 0.0F;
  if (!action) return;
  // The accumulated time decides, not the probe: a reply noticed only once the limit is reached
  // still counts as no connection.
  if (waited < timeOut) {
    action(p->time() < ping - 20, p);
  } else {
    action(false, p);
  }
}

void InternetConnectivity::Inspect(eng::Inspector& out) {
  out("timeOut", timeOut)("ping", ping)("tempTime", tempTime)("busy", busy)("pingTarget", pingTarget);
}
