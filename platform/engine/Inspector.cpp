#include "platform/engine/Inspector.h"

#include "platform/engine/GameObject.h"

namespace eng {

nlohmann::json ToInspectorJson(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json ToInspectorJson(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json ToInspectorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
nlohmann::json ToInspectorJson(const GameObject* go) {
  return go != nullptr ? nlohmann::json(go->Path()) : nlohmann::json();
}
nlohmann::json ToInspectorJson(const Component* c) {
  return c != nullptr ? nlohmann::json(c->gameObject().Path() + ":" + c->TypeName()) : nlohmann::json();
}

}  // namespace eng
