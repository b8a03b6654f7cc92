#pragma once
// The start-up scene "Splash" (the first build index): the persistent objects, the
// splash backdrop, the splash manager with its policy panel, and the loading canvas
// that its follow-up shows.

#include <string>

namespace eng {
class Engine;
}

inline constexpr const char* kSplashScene = "Splash";

struct SplashSceneOptions {
  std::string nextScene;  // loaded after the policy step when registered; empty: stay
};

// Registers the scene (and the policy panel's template); returns its build index.
int RegisterSplashScene(eng::Engine& engine, SplashSceneOptions options = {});
