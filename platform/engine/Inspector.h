#pragma once
// Collects a component's fields by name for the inspector dump.
// Game components list their fields in Component::Inspect:
//   void Inspect(eng::Inspector& out) const override { out("cont", cont)("leng", leng); }
// Kept free of the JSON library so that every component can include it cheaply; the
// dump turns the values into JSON (InspectorJson.h).

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class GameObject;
class Component;

// null, bool, whole number, real number, text, or a list of values.
struct InspectValue {
  std::variant<std::monostate, bool, long long, double, std::string, std::vector<InspectValue>> v;
};

using InspectFields = std::vector<std::pair<std::string, InspectValue>>;

InspectValue InspectOf(const GameObject* go);  // its path, or null
InspectValue InspectOf(const Component* c);    // "path:ClassName", or null
InspectValue InspectOf(Vec2 v);
InspectValue InspectOf(Vec3 v);
InspectValue InspectOf(const Color& c);

class Inspector {
 public:
  explicit Inspector(InspectFields& out) : out_(out) {}

  template <class T>
  Inspector& operator()(std::string_view name, const T& value) {
    Add(name, Convert(value));
    return *this;
  }
  void Add(std::string_view name, InspectValue value);

  template <class T>
  static InspectValue Convert(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return {v};
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      return {static_cast<long long>(v)};
    } else if constexpr (std::is_floating_point_v<T>) {
      return {static_cast<double>(v)};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return {std::string(std::string_view(v))};
      // NOLINTNEXTLINE(bugprone-branch-clone): these are if-constexpr branches on distinct types
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
      return InspectOf(v);
    } else if constexpr (requires { v.get(); }) {  // Ref<T>
      return InspectOf(v.get());
    } else if constexpr (requires {
                           v.begin();
                           v.end();
                         }) {
      std::vector<InspectValue> list;
      if constexpr (requires { v.size(); }) list.reserve(v.size());
      for (const auto& e : v) list.push_back(Convert(e));
      return {std::move(list)};
    } else {
      return InspectOf(v);
    }
  }

 private:
  InspectFields& out_;
};

}  // namespace eng
