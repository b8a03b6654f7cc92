/*
 * Measures nesting in two ways, by scanning raw text with a counter or by walking a parsed value
 * with its own stack of pending nodes. Both give up at limit + 1, so a result above the limit
 * means too deep, not the true depth.
 */
#include "platform/engine/JsonDepth.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace eng {

int JsonTextDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inString = false;
      }
      continue;
    }
    switch (ch) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return limit + 1;
        break;
      case ']':
      case '}':
        // A stray closer is ignored: a negative depth would hide later nesting.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

int JsonDepth(const nlohmann::json& value, int limit) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    // The number is the parent's level: [[1]] pushes 0, 1, 2 and gives 2.
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (++depth > deepest) deepest = depth;
    if (deepest > limit) return limit + 1;
    for (const auto& child : *v) todo.emplace_back(&child, depth);
  }
  return deepest;
}

}  // namespace eng
