/*
 * Runs the squash pulse as one coroutine for each showing: enabling draws the axis and starts it,
 * disabling stops it.
 */
#include "dressup/BtnAnim.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void BtnAnim::Start() { scalOrg = transform().localScale(); }

void BtnAnim::OnEnable() {
  // The first showing comes before Start: that pulse squashes from the scale of now.
  RandNum = eng::Random::Range(0, 2);
  // Despite its name, true keeps the loop in Pulse going.
  Stop = true;
  pulse_ = StartCoroutine(Pulse());
}

void BtnAnim::OnDisable() {
  StopCoroutine(pulse_);
  Stop = false;
}

eng::Routine BtnAnim::Pulse() {
  do {
    // From the second round on this is read 0.4 s into a 0.5 s spring-back, so the scale may still
    // be short of rest.
    eng::Vec3 squashed = transform().localScale();
    if (RandNum == 0) {
      squashed.x -= val;
    } else {
      squashed.y -= val;
    }
    eng::tw::DOScale(transform(), squashed, 0.5F);
    co_await eng::WaitForSeconds{0.5F};
    eng::tw::DOScale(transform(), scalOrg, 0.5F);
    co_await eng::WaitForSeconds{0.4F};
  } while (Stop);
}

void BtnAnim::Inspect(eng::Inspector& out) { out("scalOrg", scalOrg)("RandNum", RandNum)("Stop", Stop)("val", val); }
