#pragma once
// The hair layout keys the authoring tools store for a salon scene: the name of the
// object's parent, then the object's own name, then a suffix ("Back" + "H3" + "Xpos"
// is "BackH3Xpos"). An object without a parent has an empty parent part.

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace hairlayout {

inline std::string Key(const eng::GameObject& go, std::string_view suffix) {
  const eng::Transform* parent = go.transform().parent();
  std::string key = parent != nullptr ? parent->gameObject().name : std::string();
  key += go.name;
  key += suffix;
  return key;
}

}  // namespace hairlayout
