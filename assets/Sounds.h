#pragma once
// Synthesized sound effects and the background tune: 44.1 kHz, 16-bit mono WAV.
// Loops (shower, dryer, trimmer, music) join seamlessly end to start.

#include "assets/AssetSet.h"

namespace art {

void AddSounds(AssetSet& set);

}  // namespace art
