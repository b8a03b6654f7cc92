/*
 * Reads both consent answers afresh from the key-value store on each call.
 */
#include "ads/ConsentFlags.h"

#include "platform/engine/KeyValueStore.h"

bool ConsentFlags::isPersonalized() { return eng::PlayerPrefs::GetInt("UMP_isPersonalized", 1) == 1; }
bool ConsentFlags::isEurArea() { return eng::PlayerPrefs::GetInt("UMP_isEurArea", 0) == 1; }
