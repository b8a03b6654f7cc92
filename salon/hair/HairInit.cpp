/*
 * Restores a lock's stored look: ApplyStoredLayout reads the values into the fields, sets the
 * pose, and then picks a sprite by style and colour. ApplyBackHairStyle works from the StyleName
 * field instead, so that field must be filled before the call. Both leave the colour as the
 * object's layer and the style in the Hair component, where Hair's tools read them.
 */
#include "salon/hair/HairInit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLayoutKeys.h"

namespace {

// Entry c of a style array, or null with a warning when the scene gave too few.
eng::SpriteRef StyleEntry(const std::vector<eng::SpriteRef>& sprites, int c, const std::string& style) {
  if (c >= 0 && c < static_cast<int>(sprites.size())) return sprites[static_cast<std::size_t>(c)];
  eng::Debug::LogWarning(eng::Str("HairInit: no ", style, " sprite for colour ", c));
  return nullptr;
}

void SetSprite(eng::SpriteRenderer* sr, const eng::SpriteRef& s) {
  if (sr != nullptr && s) sr->sprite = s;
}

}  // namespace

const std::vector<eng::SpriteRef>* HairInit::StyleSprites(const std::string& style) const {
  if (style == "Straight") return &Strght_Sps;
  if (style == "Curl1") return &Curl1_Sps;
  if (style == "Curl2") return &Curl2_Sps;
  return nullptr;
}

void HairInit::ApplyStoredLayout() {
  eng::Debug::LogError("OnVali");
  const eng::GameObject& go = gameObject();
  Scale_Y_Val = eng::PlayerPrefs::GetFloat(hairlayout::Key(go, "Scale_YVal"));
  Rot_Z_Val = eng::PlayerPrefs::GetFloat(hairlayout::Key(go, "Rot_ZVal"));
  Pos_X_Val = eng::PlayerPrefs::GetFloat(hairlayout::Key(go, "Pos_XVal"));
  Pos_Y_Val = eng::PlayerPrefs::GetFloat(hairlayout::Key(go, "Pos_YVal"));
  ColorName = eng::PlayerPrefs::GetInt(hairlayout::Key(go, "Color_Val"));
  StyleName = eng::PlayerPrefs::GetString(hairlayout::Key(go, "Style_Val"));

  eng::Transform& t = transform();
  // Only the length is stored, so x keeps its present scale. The pose is applied before the colour
  // check and therefore holds even when the colour is rejected.
  t.SetLocalScale({t.localScale().x, Scale_Y_Val, 0.0F});
  t.SetLocalRotationZ(Rot_Z_Val);
  t.SetLocalPosition({Pos_X_Val, Pos_Y_Val, 0.0F});

  // A stored 13 gives c = 3 and layer 13 again below; an absent key gives -10 and returns.
  const int c = ColorName - 10;
  if (c < 0 || c >= kColours) return;
  if (const auto* sprites = StyleSprites(StyleName)) {
    // The first child is taken as the strand. Without one the sprite is skipped, but style and
    // layer are still set.
    eng::SpriteRenderer* first =
        t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
    SetSprite(first, StyleEntry(*sprites, c, StyleName));
    // Hair::RayCa chooses its sprite array by this text, so it has to name the style just applied.
    if (Hair* h = GetComponent<Hair>()) h->_HairStyle = StyleName;
  }
  gameObject().SetLayer(10 + c);
}

void HairInit::ApplyBackHairStyle() {
  // ColorName is 10 + c, so the two values must change together.
  ColorName = 11;
  constexpr int c = 1;
  eng::SpriteRenderer* back = backHair ? backHair->GetComponent<eng::SpriteRenderer>() : nullptr;
  Hair* h = GetComponent<Hair>();
  if (StyleName == "Straight") {
    SetSprite(back, StyleEntry(Strght_Sps, c, StyleName));
    if (h != nullptr) {
      h->_HairStyle = StyleName;
      h->_HairStyle = eng::PlayerPrefs::GetString(hairlayout::Key(gameObject(), "Style_Val"));
    }
  } else if (StyleName == "Curl1" || StyleName == "Curl2") {
    SetSprite(back, StyleEntry(StyleName == "Curl1" ? Curl1_Sps : Curl2_Sps, c, StyleName));
    if (h != nullptr) h->_HairStyle = StyleName;
  }
  gameObject().SetLayer(10 + c);
}

void HairInit::Inspect(eng::Inspector& out) {
  out("Scale_Y_Val", Scale_Y_Val)("Rot_Z_Val", Rot_Z_Val)("Pos_X_Val", Pos_X_Val)("Pos_Y_Val", Pos_Y_Val);
  out("ColorName", ColorName)("StyleName", StyleName)("sortingOrder", sortingOrder)("backHair", backHair);
  out("Curl1_Sps", Curl1_Sps)("Curl2_Sps", Curl2_Sps);
  out("Strght_Sps", Strght_Sps);
}
