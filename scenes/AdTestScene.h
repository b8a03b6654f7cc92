#pragma once
// The ad test scene "AdTest": one button per ad operation of the ads manager over the
// persistent objects, a reward counter, and the policy gate in front of the start-up
// (as in the splash scene, the ad networks start once the policy is accepted).

namespace eng {
class Engine;
}

inline constexpr const char* kAdTestScene = "AdTest";

// Registers the scene (and the policy panel's template); returns its build index.
int RegisterAdTestScene(eng::Engine& engine);
