#pragma once
// Particle sprites: foam bubble, water drop and streak, steam, air swirl, cut-hair
// bits and spray mist (white so the game tints them), sparkle.

#include "assets/AssetSet.h"

namespace art {

void AddParticles(AssetSet& set);

}  // namespace art
