/*
 * Applies the rest place in every frame without a press, so the return does not depend on catching
 * the release.
 */
#include "salon/tools/sponge/RestPlace.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"

void RestPlace::OnEnable() { transform().SetPosition(restPos); }

void RestPlace::Update() {
  if (!eng::Input::GetMouseButton(0)) transform().SetPosition(restPos);
}

void RestPlace::Inspect(eng::Inspector& out) { out("restPos", restPos); }
