/*
 * Hides its object at the first touch once more than a second has accumulated; the static flag
 * makes instances created later in the run hide themselves in Start.
 */
#include "startup/AppOpenStandby.h"

#include <utility>

#include "ads/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"

void AppOpenStandby::Start() { gameObject().SetActive(flag); }

void AppOpenStandby::Update() {
  timer += eng::Time::unscaledDeltaTime();
  // Touches are polled, so a finger put down earlier and still held also counts.
  if (flag && eng::Input::touchCount() >= 1 && timer > 1.0F) {
    flag = false;
    gameObject().SetActive(false);
    if (auto* m = AdsManager::Instance.get()) m->SetAppOpenAutoShow(false);
  }
}

void AppOpenStandby::Inspect(eng::Inspector& out) { out("flag", std::as_const(flag))("timer", timer); }
