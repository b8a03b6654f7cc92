#pragma once
// Hair lock strands and the three style strands (straight, curl 1, curl 2).
// Every strand sprite has the same size and its pivot at the root (bottom centre);
// the hair grows up (+y) from the pivot and the game turns a lock 180 degrees to let
// it hang down.

#include "assets/AssetSet.h"
#include "assets/Style.h"

namespace art {

constexpr int kLockW = 60;
constexpr int kLockH = 156;
constexpr float kLockRootY = 4;  // pixels from the bottom edge to the root
// The lock's natural length in world units at a y scale of 1.
constexpr float kLockLength = (kLockH - kLockRootY) / kPixelsPerUnit;

// Colour row in the lock tables for a colour number (colour 7 sits in row 4).
int LockColourRow(int colour);

enum class HairStyle { Straight, Curl1, Curl2 };

Canvas DrawLock(Color hair, int curl, int position);
Canvas DrawStyle(Color hair, HairStyle style);

// Adds all 72 lock sprites and 24 style sprites plus their tables to the manifest.
void AddHair(AssetSet& set);

}  // namespace art
