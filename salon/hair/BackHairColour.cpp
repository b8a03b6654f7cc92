/*
 * Counts the locks by colour in each late update and changes the pieces' sprites when another
 * colour takes the lead. A lock's colour is its object layer less 10, so layers 10 to 18 are
 * counted and others are passed over.
 */
#include "salon/hair/BackHairColour.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Resources.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLocks.h"

void BackHairColour::LateUpdate() {
  std::array<int, 9> count{};
  for (const auto& h : HairLocks::Of(hairLocks)) {
    if (!h) continue;
    const int c = h->gameObject().layer() - 10;
    if (c >= 0 && c < static_cast<int>(count.size())) ++count[static_cast<std::size_t>(c)];
  }
  // Starting from the present colour and asking for a strictly larger count means that a tie
  // changes nothing, so the back hair does not flicker between two equal colours.
  int best = colour;
  for (int c = 0; c < static_cast<int>(count.size()); ++c) {
    if (best < 0 || count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(best)]) best = c;
  }
  if (best == colour) return;
  colour = best;
  const eng::ResourceStore& resources = gameObject().engine().resources();
  for (auto& p : pieces) {
    if (!p.renderer) continue;
    if (eng::SpriteRef s = resources.Find<eng::Sprite>(p.prefix + std::to_string(colour))) p.renderer->sprite = s;
  }
}

void BackHairColour::Inspect(eng::Inspector& out) { out("pieces", pieces)("hairLocks", hairLocks)("colour", colour); }

void Inspect(eng::Inspector& in, BackHairColour::Piece& p) { in("renderer", p.renderer)("prefix", p.prefix); }
