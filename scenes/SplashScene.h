#pragma once
// The start-up scene "Splash" (the first build index): the persistent objects, then the
// scene file scenes/Splash.json: the splash backdrop, the splash manager with its policy
// panel (the template "Prefabs/PolicyPanel (Landscape)"), and the loading canvas that its
// follow-up shows.

#include <string>

namespace eng {
class Engine;
}

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kSplashSceneFile = "scenes/Splash.json";

struct SplashSceneOptions {
  std::string nextScene;  // loaded after the policy step when registered; empty: stay
};

// Registers the scene; returns its build index.
int RegisterSplashScene(eng::Engine& engine, SplashSceneOptions options = {});
