/*
 * Counts the locks' colours each frame by their object layers and swaps the sprites of the pieces
 * when another colour has taken the lead.
 */
#include "scenes/BackHairColour.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "scenes/Art.h"

void BackHairColour::LateUpdate() {
  std::array<int, 9> count{};
  for (const auto& h : locks) {
    if (!h) continue;
    // Layer 10 is colour 0, so a lock on layer 13 counts as colour 3; layers outside 10 to 18 are
    // not counted.
    const int c = h->gameObject().layer() - 10;
    if (c >= 0 && c < static_cast<int>(count.size())) ++count[static_cast<std::size_t>(c)];
  }
  // Starting from the shown colour and asking for strictly more keeps it on a tie: at four locks
  // each of 2 and 5, a shown 2 stays.
  int best = colour;
  for (int c = 0; c < static_cast<int>(count.size()); ++c) {
    if (best < 0 || count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(best)]) best = c;
  }
  if (best == colour || art == nullptr) return;
  colour = best;
  for (auto& p : pieces) {
    const std::string name = p.prefix + std::to_string(colour);
    if (p.renderer && art->HasSprite(name)) p.renderer->sprite = art->Sprite(name);
  }
}

void BackHairColour::Inspect(eng::Inspector& out) const {
  std::vector<std::string> prefixes;
  for (const auto& p : pieces) prefixes.push_back(p.prefix);
  out("pieces", prefixes)("locks", locks)("colour", colour);
}
