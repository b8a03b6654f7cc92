// asset_gen: draws every sprite and synthesizes every sound of the game into an asset
// folder, with manifest.json describing them. Usage:
//   asset_gen --out DIR [--preview]
// --preview also writes DIR/preview/contact_sheet.png and one mock-up of the salon
// scene per client (DIR/preview/mockup_<name>.png) for people to look at.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "assets/AssetSet.h"
#include "assets/Character.h"
#include "assets/Hair.h"
#include "assets/Particles.h"
#include "assets/Preview.h"
#include "assets/Scene.h"
#include "assets/Sounds.h"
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
    // Clients differ only in their look: skin, eyes, lips, brows, cape, start hairdo.
    art::AddCharacter(set, {"Emma", 0xFFDCC6, 0x3E9FD0, 0xE8607F, 0x8A4E35, 0xB7A6F2, 1, 0});
    art::AddCharacter(set, {"Mia", 0xC98E6B, 0x6B8E3A, 0xC9506E, 0x3E2A25, 0x8FD3C8, 0, 2});
    art::AddSounds(set);
    set.WriteManifest();
    if (preview) {
      art::WriteContactSheet(set, out + "/preview/contact_sheet.png");
      art::WriteMockup(set, "Emma", out + "/preview/mockup_emma.png");
      art::WriteMockup(set, "Mia", out + "/preview/mockup_mia.png");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
