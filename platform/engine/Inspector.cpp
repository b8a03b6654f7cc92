/*
 * Converts component fields to plain values and then to JSON. InspectToJson lets the component
 * fill a list through an Inspector, and ToJson then translates each entry, recursing into lists.
 */
#include "platform/engine/Inspector.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/InspectorJson.h"

namespace eng {

void Inspector::Add(std::string_view name, InspectValue value) {
  out_.emplace_back(std::string(name), std::move(value));
}

// A null pointer becomes the empty variant, which ToJson writes as JSON null.
InspectValue InspectOf(const GameObject* go) { return go != nullptr ? InspectValue{go->Path()} : InspectValue{}; }

InspectValue InspectOf(const Component* c) {
  return c != nullptr ? InspectValue{c->gameObject().Path() + ":" + c->TypeName()} : InspectValue{};
}

// Vectors and colours become lists of numbers, so Vec2 (1, 2) ends up as [1.0, 2.0].
InspectValue InspectOf(Vec2 v) {
  return {std::vector<InspectValue>{{static_cast<double>(v.x)}, {static_cast<double>(v.y)}}};
}

InspectValue InspectOf(Vec3 v) {
  return {
      std::vector<InspectValue>{{static_cast<double>(v.x)}, {static_cast<double>(v.y)}, {static_cast<double>(v.z)}}};
}

InspectValue InspectOf(const Color& c) {
  return {std::vector<InspectValue>{
      {static_cast<double>(c.r)}, {static_cast<double>(c.g)}, {static_cast<double>(c.b)}, {static_cast<double>(c.a)}}};
}

nlohmann::ordered_json ToJson(const InspectValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<V, std::vector<InspectValue>>) {
          // Created explicitly as an array so that an empty list gives [] and not null.
          nlohmann::ordered_json arr = nlohmann::ordered_json::array();
          for (const auto& e : v) arr.push_back(ToJson(e));
          return arr;
        } else {
          return v;
        }
      },
      value.v);
}

nlohmann::ordered_json InspectToJson(const Component& c) {
  InspectFields fields;
  Inspector inspector(fields);
  c.Inspect(inspector);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // If a component lists a name twice, the later value replaces the earlier one but keeps its
  // position.
  for (const auto& [name, value] : fields) out[name] = ToJson(value);
  return out;
}

}  // namespace eng
