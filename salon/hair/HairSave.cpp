/*
 * Builds one key per value and applies all of them once at Start, without filling the fields of
 * the same names.
 */
#include "salon/hair/HairSave.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/hair/HairLayoutKeys.h"

void HairSave::Start() {
  const eng::GameObject& go = gameObject();
  auto f = [&go](const char* suffix) { return eng::PlayerPrefs::GetFloat(hairlayout::Key(go, suffix)); };
  const float x = f("Xpos");
  const float y = f("Ypos");
  const eng::Vec3 scale{f("Xsca"), f("Ysca"), f("Zsca")};
  const float rot = f("Rotz");
  const int sort = eng::PlayerPrefs::GetInt(hairlayout::Key(go, "SortVal"));
  // Depth is not stored, so z becomes 0 whatever the scene had.
  transform().SetLocalPosition({x, y, 0.0F});
  transform().SetLocalScale(scale);
  transform().SetLocalRotationZ(rot);
  // Without a back-hair object or its renderer only the sorting order is dropped; the pose above
  // is already applied.
  if (auto* sr = backHair ? backHair->GetComponent<eng::SpriteRenderer>() : nullptr) sr->sortingOrder = sort;
}

void HairSave::Inspect(eng::Inspector& out) {
  out("Xpos", Xpos)("Ypos", Ypos)("Xsca", Xsca)("Ysca", Ysca)("Rotz", Rotz)("SortVal", SortVal)("backHair", backHair);
}
