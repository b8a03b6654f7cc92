#pragma once
// The seated salon client: chair, caped body, neck, head, face expressions, eye
// parts, back hair and hair cap, plus the layout data (piece offsets, face part
// offsets, hair-lock roots) the level scene is built from. Every client is a Look:
// skin, eyes, face shape, clothes and hairdo; the defaults of FaceShape, Clothes and
// Hairdo are the first two clients' (Emma and Mia).

#include <string>
#include <vector>

#include "assets/AssetSet.h"

namespace art {

// Head-local pixels: origin at the head centre, y up, x to the viewer's right.
struct FaceShape {
  // Skull ellipse (centre at y 12) and the jaw curve from (+-jawX, 14) down to the chin.
  float skullRx = 108, skullRy = 114;
  float jawX = 107, jawC1x = 104, jawC1y = -62, jawC2x = 52, chinY = -122;
  float earX = 106, earY = -10;
  Vec2 cheek{70, -46};  // the right cheek's blush centre; the left mirrors x
  Vec2 eye{45, -10};    // the right eye's centre
  float eyeRx = 24, eyeRy = 28, irisR = 15;
  // Brow control points (right brow) and stroke widths at the ends and the middle.
  Vec2 browInner{28, 34}, browMid{47, 42}, browOuter{66, 32};
  float browEnds = 4, browWidth = 7;
  enum class Nose { Soft, Button, Long } nose = Nose::Soft;
  float mouthWidth = 1, mouthY = 0;  // x scale of the mouth shapes, their y offset
  float lipFullness = 0;             // 0 a hint of lower lip; 1 full lips
  float lashLength = 1;              // the character's own lashes
  bool freckles = false;
};

enum class Pattern { Dots, Stripes, Hearts, Stars, Checks, Flowers };
struct Clothes {
  Pattern pattern = Pattern::Dots;
  uint32_t collar = 0xFFF4F7, collarShade = 0xF6C9D8, button = 0xF28DB0;
};

// The hair art that belongs to the head, and the start hairdo's locks.
enum class BackStyle { Long, Bob, Cloud, Pigtails, Sleek };
enum class CapStyle { Parted, Bangs, Curly, Bunches, SidePart };
struct LockRoot {
  float x, y, rot, len;  // head-local pixels, degrees, y scale
  int pos;
};

struct Look {
  std::string name;  // shown in analytics; sprite names use it in lower case
  uint32_t skin;
  uint32_t eyes;
  uint32_t lips;
  uint32_t brows;
  uint32_t cape;
  int startColour;  // hair colour number of the start hairdo
  int startCurl;    // curl variant of the start hairdo
  FaceShape face{};
  Clothes clothes{};
  BackStyle back = BackStyle::Long;
  CapStyle cap = CapStyle::Parted;
  std::vector<LockRoot> hairdo{};  // empty: the first clients' hairdo
  uint32_t card = 0xF6B7C8;        // the selection card's backdrop colour
};

// Every client's look. The game's clients are its data files (characters/<Name>.json,
// each naming the look she wears as her "art"), in the order those files give.
std::vector<Look> Cast();

// The chair is shared by every client.
void AddChair(AssetSet& set);
void AddCharacter(AssetSet& set, const Look& look);

// Where the character's head sits relative to the character object (pixels).
Vec2 HeadPosition();
// Lower-case sprite name prefix of a client ("emma").
std::string SpriteId(const Look& look);

}  // namespace art
