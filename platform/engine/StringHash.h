#pragma once
// Hash maps keyed by text that are searched with a string_view without making a string:
//   std::unordered_map<std::string, T, eng::StringHash, std::equal_to<>>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  std::size_t operator()(const std::string& s) const { return std::hash<std::string_view>{}(s); }
  std::size_t operator()(const char* s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace eng
