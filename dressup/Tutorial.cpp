/*
 * Shows or hides an overlay at start by a stored flag, which is set as soon as the overlay is
 * shown, not when it is finished.
 */
#include "dressup/Tutorial.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"

void Tutorial::Start() {
  if (eng::PlayerPrefs::GetInt("Tutorial", 0) != 0) {
    if (FadePanel) FadePanel->SetActive(false);
    return;
  }
  if (FadePanel) FadePanel->SetActive(true);
  eng::PlayerPrefs::SetInt("Tutorial", 1);
}

void Tutorial::Inspect(eng::Inspector& out) { out("FadePanel", FadePanel); }
