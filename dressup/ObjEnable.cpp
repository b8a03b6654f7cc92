/*
 * Starts one scale tween in Start and keeps no handle.
 */
#include "dressup/ObjEnable.h"

#include "platform/engine/Tween.h"

void ObjEnable::Start() { eng::tw::DOScale(transform(), 1.0F, 0.5F); }
