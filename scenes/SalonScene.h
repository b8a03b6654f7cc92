#pragma once
// The salon level scenes: the scene file scenes/Salon.json with a character's own parts
// (CharacterLook) from the generated art (manifest.json), the character
// (characters/<Name>.json) and its hair layout text. One scene per client of the
// assets folder (Clients.h), in selection order: "Salon_Emma", "Salon_Mia", ...
//
// The level: the salon wall behind the seated character, her hair as locks drawn above
// her, the table in front and the tool buttons on it, one row per stage:
//   0 shampoo sponge, shower      1 towel, dryer        2 comb, scissors, trimmer
//   3 grower, comb                4 two curlers, straightener
//   5 the colour spray, one button per palette colour
//   6 make-up: lipstick, lashes, eye shadow, blush (each a panel that stays open)
//   7 earrings, necklaces, hats, glasses, photo backdrops (each a pop-up panel that
//     closes on a choice) and the photo button
// with the stage arrows, the swipe over the table's left part, the restart button, and
// the tools that follow the finger. The make-up and accessories sit where the
// character's art places them. The photo: viewfinder, flash, the rating panel (every
// other photo of a run until the player rates), the photo panel with emojis and
// confetti, and the final button back to "Selection".
//
// Object names a script can click: ShampooBtn ShowerBtn TowelBtn DryerBtn CombBtn
// ScissorBtn TrimmerBtn GrowerBtn Curl1Btn Curl2Btn StraightBtn ColorBtn0..ColorBtn7
// LipstickBtn LashesBtn ShadowBtn BlushBtn Lipstick0..5 Lashes0..3 Shadow0..5 Blush0..3
// EarringsBtn NecklaceBtn HatBtn GlassesBtn ThemeBtn Earrings0..4 Necklace0..3 Hat0..3
// Glasses0..3 Theme0..3 (and each pop-up's backdrop, EarringsPopup ... ThemePopup, which
// closes it) PhotoBtn Star1..Star5 RatingClose FinalBtn NextArrow BackArrow RestartBtn.

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace salon_scene {

inline constexpr const char* kFirstLevel = "Salon_Emma";

// The characters that have a level, in build order: the clients of the assets folder.
std::vector<std::string> Characters(const std::string& assetsRoot);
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
