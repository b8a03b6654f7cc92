#pragma once
// Names of an enum's values as scene files and dumps write them. Specialise beside the
// enum, in the order of its values (which must be 0, 1, 2, ...):
//   template <> struct eng::EnumNames<RenderMode> {
//     static constexpr std::array<std::string_view, 3> kNames{"ScreenSpaceOverlay", ...};
//   };
// An enum without names is written as its number.

#include <array>
#include <string_view>

namespace eng {

template <class E>
struct EnumNames;

}  // namespace eng
