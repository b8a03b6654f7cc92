#pragma once
// How deeply a JSON value nests, for data from outside the game (SDK answers, the
// sandbox services' files). Copying or printing a value recurses once per level, so an
// answer nested tens of thousands of levels deep would overflow the stack: such data is
// refused whole, before it is copied, as any other invalid answer is.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace eng {

// No outside answer the game reads nests anywhere near this deep.
inline constexpr int kMaxJsonDepth = 64;

// The nesting of arrays and objects in a JSON text (0 for a scalar; strings are
// skipped), counted without parsing; stops at limit + 1. Malformed text counts as far
// as it goes: the parser reports it.
int JsonTextDepth(std::string_view text, int limit = kMaxJsonDepth);
// The same for a parsed value, without recursion.
int JsonDepth(const nlohmann::json& value, int limit = kMaxJsonDepth);

}  // namespace eng
