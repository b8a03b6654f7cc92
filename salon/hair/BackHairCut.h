#pragma once
// The back hair ends where the locks over it end. It is drawn in two halves, the
// viewer's left and right of the head, each in a few cuts (the art's "backHairCuts":
// as drawn, then shoulder, chin and ear length); when the scissors shorten the locks on
// one side, that side's half is swapped for the cut that matches them, and the grower
// or the restart button bring it back. A side's reach is how far below the head's
// centre its longest lock would hang at its rest angle; the cut shown is the one whose
// lowest point keeps the same share of the start's. Once a side's locks are shorter than
// they began, its back hair also hangs no more than `lineAllowance` below them: the
// scissors that shortened them crossed the back hair there too (a short client's locks
// lose little of their share in a cut, her back hair must still show it).
//
// The halves take the colour of BackHairColour (most locks' colour): sprite = the cut's
// prefix + the colour number ("emma_back_left_c2_k" + 4).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/hair/BackHairColour.h"
#include "salon/hair/Hair.h"

class BackHairCut : public eng::Component {
 public:
  struct Side {
    eng::Ref<eng::SpriteRenderer> renderer;
    std::vector<std::string> cuts;      // sprite prefixes, longest first
    std::vector<eng::Ref<Hair>> locks;  // the locks that hang over this side
    float startReach = 0.0F;            // world units below the head's centre, when begun
    float reach = 0.0F;                 // the same now
    int cut = 0;                        // the cut shown
    int colour = -1;                    // the colour shown
    std::vector<float> restCos;         // each lock's rest direction: cos of its rest angle
  };
  std::vector<Side> sides;
  // Each cut's lowest point, world units from the head's centre (below it: negative).
  std::vector<float> bottoms;
  eng::Ref<BackHairColour> colour;
  // World units the back hair may hang below locks that were cut: the turned-under ends
  // of a cut and a lock's tip hanging a little past the line it was cut at.
  float lineAllowance = 0.25F;

  void Start() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

  // How far below the head's centre the lock's tip hangs at the given rest direction:
  // its root's depth plus its drawn length (lock and strand scales times the sprite's
  // height) along it.
  static float Reach(const Hair& lock, float restCos);
  // The cut for a side that reaches `share` of its start (1: as it began), by the cuts'
  // lowest points: the nearest share, so a snip or two keeps the hair as it was.
  static int CutFor(float share, const std::vector<float>& bottoms);
  // The cut for a side whose locks reach `reach` now and `startReach` when begun: the
  // nearest to the share of the start's lowest point, or, once the locks are shorter,
  // to `allowance` below them where that is higher.
  static int CutFor(float reach, float startReach, const std::vector<float>& bottoms, float allowance);

 private:
  float ReachOf(const Side& side) const;
};

void Inspect(eng::Inspector& in, BackHairCut::Side& s);
