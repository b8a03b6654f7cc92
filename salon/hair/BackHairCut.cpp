/*
 * Chooses, for each side of the back hair, the cut that fits how far the locks over it reach now.
 * Start stores the rest directions and the starting reach, which later reaches are judged against,
 * so it has to run before a lock is shortened. LateUpdate measures again, asks CutFor, and looks
 * up a sprite only when the cut or the colour differs from the one shown.
 */
#include "salon/hair/BackHairCut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Resources.h"

// Height grows upward but reach counts downward, hence the minus: a root at 0.5 with length 3 at
// 180 degrees (cosine -1) reaches 2.5.
float BackHairCut::Reach(const Hair& lock, float restCos) {
  float length = lock.transform().localScale().y;  // the lock's own length
  if (const eng::SpriteRenderer* strand = lock._sprietRendereHair.get()) {
    length *= strand->transform().localScale().y * (strand->sprite ? strand->sprite->size().y : 0.0F);
  }
  return -(lock.transform().localPosition().y + restCos * length);
}

// With bottoms -4, -3 and -2 the cuts' shares are 1, 0.75 and 0.5, so a share of 0.8 gives cut 1.
// A tie keeps the earlier cut.
int BackHairCut::CutFor(float share, const std::vector<float>& bottoms) {
  if (bottoms.empty() || bottoms.front() == 0.0F) return 0;
  int best = 0;
  for (int i = 1; i < static_cast<int>(bottoms.size()); ++i) {
    const float mine = bottoms[static_cast<std::size_t>(i)] / bottoms.front();
    const float theirs = bottoms[static_cast<std::size_t>(best)] / bottoms.front();
    if (std::abs(mine - share) < std::abs(theirs - share)) best = i;
  }
  return best;
}

// With those bottoms, a start reach of 2, a reach of 1.7 and an allowance of 0.25, the share alone
// gives a depth of 3.4, but the limit lowers it to 1.95, and cut 2 is nearest.
int BackHairCut::CutFor(float reach, float startReach, const std::vector<float>& bottoms, float allowance) {
  if (bottoms.empty() || bottoms.front() == 0.0F || startReach <= 0.0F) return 0;
  const float share = reach / startReach;
  float depth = share * -bottoms.front();  // how far below the head's centre the hair should end
  constexpr float kUncut = 0.01F;          // world units: the locks as they began
  if (reach < startReach - kUncut) depth = std::min(depth, reach + allowance);
  return CutFor(depth / -bottoms.front(), bottoms);
}

float BackHairCut::ReachOf(const Side& side) const {
  float reach = 0.0F;
  for (std::size_t i = 0; i < side.locks.size() && i < side.restCos.size(); ++i) {
    if (const Hair* h = side.locks[i].get()) reach = std::max(reach, Reach(*h, side.restCos[i]));
  }
  return reach;
}

void BackHairCut::Start() {
  // Begun before any tool can reach the hair: the locks hang at their rest angles and
  // lengths.
  for (Side& side : sides) {
    side.restCos.clear();
    for (const auto& h : side.locks) {
      // An empty reference gets an angle too, so that restCos keeps the same indices as locks.
      const float degrees = h ? h->transform().localRotationZ() : 180.0F;
      side.restCos.push_back(std::cos(degrees * std::numbers::pi_v<float> / 180.0F));
    }
    side.startReach = ReachOf(side);
    side.reach = side.startReach;
  }
}

void BackHairCut::LateUpdate() {
  const int shade = colour ? colour->colour : -1;
  const eng::ResourceStore& resources = gameObject().engine().resources();
  for (Side& side : sides) {
    side.reach = ReachOf(side);
    // Locks the towel holds up are not cut: the share alone follows them.
    bool towel = false;
    for (const auto& h : side.locks) towel = towel || (h && h->heldByTowel());
    const float allowance = towel ? std::numeric_limits<float>::max() : lineAllowance;
    // The size is made an int before 1 is taken off, so a side without cuts gives -1 and is
    // skipped below.
    const int cut =
        std::min(CutFor(side.reach, side.startReach, bottoms, allowance), static_cast<int>(side.cuts.size()) - 1);
    if (cut < 0 || (cut == side.cut && shade == side.colour) || !side.renderer || shade < 0) continue;
    if (eng::SpriteRef s =
            resources.Find<eng::Sprite>(side.cuts[static_cast<std::size_t>(cut)] + std::to_string(shade))) {
      side.renderer->sprite = s;
    }
    side.cut = cut;
    side.colour = shade;
  }
}

void BackHairCut::Inspect(eng::Inspector& out) {
  out("sides", sides)("bottoms", bottoms)("colour", colour)("lineAllowance", lineAllowance);
}

void Inspect(eng::Inspector& in, BackHairCut::Side& s) {
  in("renderer", s.renderer)("cuts", s.cuts)("locks", s.locks)("startReach", s.startReach)("reach", s.reach)(
      "cut", s.cut)("colour", s.colour);
}
