#pragma once
// The make-up of the dress-up stage, drawn for each client's own face: lipsticks,
// lashes, eye shadows and blushes, with their places on the face (the manifest's
// characters.<Name>.dressUp), and the selector icons shared by every client.

#include <vector>

#include "assets/AssetSet.h"
#include "assets/Character.h"

namespace art {

inline constexpr int kLipsticks = 6;
inline constexpr int kLashStyles = 4;
inline constexpr int kEyeShadows = 6;
inline constexpr int kBlushes = 4;

// Needs the clients already added (it writes beside their manifest entries) and the UI.
void AddMakeup(AssetSet& set, const std::vector<Look>& cast);

}  // namespace art
