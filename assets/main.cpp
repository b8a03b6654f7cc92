// asset_gen: draws every sprite and synthesizes every sound of the game into an asset
// folder, with manifest.json describing them. Usage:
//   asset_gen --out DIR [--preview]
// --preview also writes DIR/preview/contact_sheet.png and one mock-up of the salon
// scene per client (DIR/preview/mockup_<name>.png) for people to look at.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "assets/Accessories.h"
#include "assets/AssetSet.h"
#include "assets/Character.h"
#include "assets/Hair.h"
#include "assets/Makeup.h"
#include "assets/Particles.h"
#include "assets/Preview.h"
#include "assets/Scene.h"
#include "assets/Screens.h"
#include "assets/Sounds.h"
#include "assets/Themes.h"
#include "assets/Tools.h"
#include "assets/Ui.h"

int main(int argc, char** argv) {
  std::string out;
  bool preview = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--preview") == 0) {
      preview = true;
    } else {
      std::fprintf(stderr, "asset_gen: unknown argument '%s'\nusage: asset_gen --out DIR [--preview]\n", argv[i]);
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: asset_gen --out DIR [--preview]\n");
    return 2;
  }
  try {
    art::AssetSet set(out);
    art::AddHair(set);
    art::AddTools(set);
    art::AddUi(set);
    art::AddParticles(set);
    art::AddScene(set);
    art::AddChair(set);
    // Clients differ in their look: skin, face, clothes and hairdo.
    const auto cast = art::Cast();
    for (const auto& look : cast) art::AddCharacter(set, look);
    art::AddMakeup(set, cast);
    art::AddAccessories(set, cast);
    art::AddThemes(set);
    art::AddScreens(set, cast);
    art::AddSounds(set);
    set.WriteManifest();
    if (preview) {
      art::WriteContactSheet(set, out + "/preview/contact_sheet.png");
      for (const auto& look : cast)
        art::WriteMockup(set, look.name, out + "/preview/mockup_" + art::SpriteId(look) + ".png");
      art::WriteMockups(set, out + "/preview");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
