#pragma once
// Collects a component's fields by name for the inspector dump (a JSON object).
// Game components list their fields in Component::Inspect:
//   void Inspect(eng::Inspector& out) const override { out("cont", cont)("leng", leng); }

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace eng {

class GameObject;
class Component;

nlohmann::json ToInspectorJson(Vec2 v);
nlohmann::json ToInspectorJson(Vec3 v);
nlohmann::json ToInspectorJson(const Color& c);
nlohmann::json ToInspectorJson(const GameObject* go);
nlohmann::json ToInspectorJson(const Component* c);

class Inspector {
 public:
  explicit Inspector(nlohmann::json& out) : out_(out) {}

  template <class T>
  Inspector& operator()(std::string_view name, const T& value) {
    out_[std::string(name)] = Convert(value);
    return *this;
  }

 private:
  template <class T>
  static nlohmann::json Convert(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(v);
    } else if constexpr (requires { v.get(); }) {  // Ref<T>
      return ToInspectorJson(v.get());
    } else if constexpr (requires {
                           v.begin();
                           v.end();
                         }) {
      nlohmann::json arr = nlohmann::json::array();
      for (const auto& e : v) arr.push_back(Convert(e));
      return arr;
    } else {
      return ToInspectorJson(v);
    }
  }
  nlohmann::json& out_;
};

}  // namespace eng
