#pragma once
// The ad test scene "AdTest": the persistent objects, then the scene file
// scenes/AdTest.json: one button per ad operation of the ads manager (each calls its
// TestAds operation), a reward counter, and the policy gate in front of the start-up (as
// in the splash scene, the ad networks start once the policy is accepted).

namespace eng {
class Engine;
}

inline constexpr const char* kAdTestScene = "AdTest";
inline constexpr const char* kAdTestSceneFile = "scenes/AdTest.json";

// Registers the scene; returns its build index.
int RegisterAdTestScene(eng::Engine& engine);
