#pragma once
// The game's scene list, in build order: the start-up scene "Splash" (build index 0,
// with the objects that live for the whole run), the character selection "Selection"
// (1), then one salon level per client of the assets folder ("Salon_Emma", ...), in the
// order of the selection's cards. Every scene a button or a run can open is here.

#include <string>
#include <vector>

namespace eng {
class Engine;
}

inline constexpr const char* kSelectionScene = "Selection";
inline constexpr const char* kSelectionSceneFile = "scenes/Selection.json";

// Registers every scene of the game; an engine that has them already is left alone.
void RegisterGameScenes(eng::Engine& engine);

// Registers the selection scene alone; returns its build index.
int RegisterSelectionScene(eng::Engine& engine);

// The names of the game's scenes in build order, with the clients of an assets folder.
std::vector<std::string> GameSceneNames(const std::string& assetsRoot);
