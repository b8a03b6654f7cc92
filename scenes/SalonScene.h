#pragma once
// The salon level scenes: the scene file scenes/Salon.json with a character's own parts
// (CharacterLook) from the generated art (manifest.json), the character
// (characters/<Name>.json) and its hair layout text. One scene per character:
// "Salon_Emma", "Salon_Mia", "Salon_Aiko", "Salon_Zara", "Salon_Lily", "Salon_Nora".
//
// The level: the salon wall behind the seated character, her hair as locks drawn above
// her, the table in front and the tool buttons on it, one row per stage:
//   0 shampoo sponge, shower      1 towel, dryer        2 comb, scissors, trimmer
//   3 grower, comb                4 two curlers, straightener
//   5 the colour spray, one button per palette colour   6, 7 (dress-up, to come)
// with the stage arrows, the restart button, and the tools that follow the finger.
//
// Object names a script can click: ShampooBtn ShowerBtn TowelBtn DryerBtn CombBtn
// ScissorBtn TrimmerBtn GrowerBtn Curl1Btn Curl2Btn StraightBtn ColorBtn0..ColorBtn7
// NextArrow BackArrow RestartBtn.

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace salon_scene {

inline constexpr const char* kFirstLevel = "Salon_Emma";

// The characters that have a level, in build order.
std::vector<std::string> Characters();
// The scene name of a character's level.
std::string SceneName(const std::string& character);
// Registers every level scene with the engine.
void Register(eng::Engine& engine);
// The level's scene file, one for every character.
inline constexpr const char* kSceneFile = "scenes/Salon.json";
// Builds a character's level into the active scene (the registered builders do this):
// the scene file with the character's own parts (CharacterLook).
void Build(eng::Engine& engine, const std::string& character);

}  // namespace salon_scene
