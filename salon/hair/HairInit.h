#pragma once
// Authoring helper on a hair lock: applies the pose, colour and style the authoring
// tools stored for it under its layout keys (HairLayoutKeys.h). Absent keys read as 0
// or the empty text. The stored colour is the colour layer, 10 + palette colour c;
// colours 0 to 8 are recognised, and a value outside 10..18 leaves the lock's sprite
// and object layer as they are.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"

namespace eng {
class GameObject;
}

class HairInit : public eng::Component {
 public:
  static constexpr int kColours = 9;  // colour layers 10..18

  float Scale_Y_Val = 0.0F;  // stored length ("Scale_YVal")
  float Rot_Z_Val = 0.0F;    // stored z angle, degrees ("Rot_ZVal")
  float Pos_X_Val = 0.0F;    // stored local x ("Pos_XVal")
  float Pos_Y_Val = 0.0F;    // stored local y ("Pos_YVal")
  int ColorName = 0;         // stored colour layer 10 + c ("Color_Val")
  std::string StyleName;     // "Straight", "Curl1", "Curl2" or other ("Style_Val")
  int sortingOrder = 0;      // not used
  eng::Ref<eng::GameObject> backHair;
  std::vector<eng::SpriteRef> Curl1_Sps;  // by colour c
  std::vector<eng::SpriteRef> Curl2_Sps;
  std::vector<eng::SpriteRef> Strght_Sps;

  // Reads the stored layout and applies pose, style sprite and colour layer.
  void ApplyStoredLayout();
  // Puts the back-hair piece in colour 1 in the chosen style.
  void ApplyBackHairStyle();

  void Inspect(eng::Inspector& out) override;

 private:
  [[nodiscard]] const std::vector<eng::SpriteRef>* StyleSprites(const std::string& style) const;
};
