#pragma once
// The accessories of the dress-up stage, shared by every client and placed on each
// client's head by her manifest entry (characters.<Name>.dressUp): earrings, necklaces,
// hats and glasses, with the selector icons and the category buttons' icons.

#include <vector>

#include "assets/AssetSet.h"
#include "assets/Character.h"

namespace art {

inline constexpr int kEarrings = 5;
inline constexpr int kNecklaces = 4;
inline constexpr int kHats = 4;
inline constexpr int kGlasses = 4;

// Needs the clients already added (it writes beside their manifest entries).
void AddAccessories(AssetSet& set, const std::vector<Look>& cast);

}  // namespace art
