#pragma once
// The pose file Player writes and reads back: one JSON object, keys in this order,
// {"Sort": int, "Rot": degrees in [0, 360), "Position": [x, y, z] world,
//  "Scale": [x, y, z] local}. Reading is strict, since the file may have been edited or
// cut short: every key present, of its type, finite, the sorting order a 32-bit int;
// anything else is refused with the reason and nothing is applied.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

struct PoseFile {
  int Sort = 0;
  float Rot = 0.0F;
  eng::Vec3 Position;
  eng::Vec3 Scale{1.0F, 1.0F, 1.0F};

  [[nodiscard]] std::string ToJson() const;
  // None with the reason in *error when the text is not a pose.
  static std::optional<PoseFile> Parse(std::string_view text, std::string* error = nullptr);
};
