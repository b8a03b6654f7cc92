#pragma once
// The start-up scene "Splash" (the first build index): the persistent objects, then the
// scene file scenes/Splash.json: the splash backdrop, the splash manager with its policy
// panel (the template "Prefabs/PolicyPanel (Landscape)"), and the loading canvas that its
// follow-up shows.

#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace eng {
class Engine;
}

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kSplashSceneFile = "scenes/Splash.json";

// What the splash shows in its first frame: its backdrop, and the privacy policy panel
// with its buttons (on a first run). The start-up decodes them while its window opens.
inline std::vector<eng::SpriteAhead> SplashFirstArt() {
  return {{"ui_loading_panel", /*fillsTheScreen=*/true}, {"ui_settings_panel"}, {"ui_wide_button"}};
}

struct SplashSceneOptions {
  std::string nextScene;  // loaded after the policy step when registered; empty: stay
};

// Registers the scene; returns its build index.
int RegisterSplashScene(eng::Engine& engine, SplashSceneOptions options = {});
