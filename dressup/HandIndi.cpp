/*
 * Switches its own object off in Start, which runs once.
 */
#include "dressup/HandIndi.h"

#include "platform/engine/GameObject.h"

void HandIndi::Start() { gameObject().SetActive(false); }
