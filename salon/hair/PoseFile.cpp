/*
 * Converts a pose to JSON text and back. Parse takes the keys one at a time and stops at the first
 * bad one, so the caller gets one reason and never a half-filled pose. The number helpers check
 * type and range before they store a value.
 */
#include "salon/hair/PoseFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A number that is finite as a float.
bool FloatOf(const json& v, float& out) {
  // Whole numbers pass too, so 90 is as good as 90.0. The range is checked before the cast because
  // converting a double beyond float's range, such as 1e39, is undefined.
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool Vec3Of(const json& v, eng::Vec3& out) {
  return v.is_array() && v.size() == 3 && FloatOf(v[0], out.x) && FloatOf(v[1], out.y) && FloatOf(v[2], out.z);
}

}  // namespace

std::string PoseFile::ToJson() const {
  // The ordered type keeps insertion order; plain json would sort the keys by name.
  nlohmann::ordered_json pose;
  pose["Sort"] = Sort;
  pose["Rot"] = Rot;
  pose["Position"] = {Position.x, Position.y, Position.z};
  pose["Scale"] = {Scale.x, Scale.y, Scale.z};
  return pose.dump();
}

std::optional<PoseFile> PoseFile::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PoseFile> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  PoseFile p;
  auto sort = j.find("Sort");
  if (sort == j.end() || !sort->is_number_integer()) return fail("\"Sort\" is not a whole number");
  // Large positive numbers are compared unsigned, since 18446744073709551615 read as signed would
  // turn into -1 and pass.
  if (sort->is_number_unsigned() ? sort->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                                 : (sort->get<std::int64_t>() < INT32_MIN || sort->get<std::int64_t>() > INT32_MAX)) {
    return fail("\"Sort\" is outside the 32-bit range");
  }
  p.Sort = static_cast<int>(sort->get<std::int64_t>());
  auto rot = j.find("Rot");
  if (rot == j.end() || !FloatOf(*rot, p.Rot)) return fail("\"Rot\" is not a finite number");
  auto pos = j.find("Position");
  if (pos == j.end() || !Vec3Of(*pos, p.Position)) return fail("\"Position\" is not three finite numbers");
  auto scale = j.find("Scale");
  if (scale == j.end() || !Vec3Of(*scale, p.Scale)) return fail("\"Scale\" is not three finite numbers");
  return p;
}
