/*
 * Turns a character's JSON file into a CharacterData whose numbers are range-checked, so the scene
 * building can index with them directly. LoadKept answers from a per-run cache while the file's
 * time and size stand; otherwise it goes through Load, which reads the text, and Parse, which
 * checks it. The small readers at the top throw on a bad value, and Parse turns that into nullopt
 * with the reason in *error.
 */
#include "scenes/CharacterData.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Resources.h"

namespace {

using nlohmann::json;

// Numbers are checked as they are read: converting a whole number that does not fit,
// or a real one beyond a float's range, would be undefined.
int Whole(const json& o, const char* key, int fallback, const std::string& what) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // The JSON library counts unsigned numbers as integers too, so this branch takes the signed ones
  // (negatives, in parsed text) and the next one the rest. A value written 1.0 is real and ends at
  // the throw.
  if (it->is_number_integer() && !it->is_number_unsigned() && it->get<std::int64_t>() >= INT_MIN &&
      it->get<std::int64_t>() <= INT_MAX) {
    return static_cast<int>(it->get<std::int64_t>());
  }
  if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) {
    return static_cast<int>(it->get<std::uint64_t>());
  }
  throw std::runtime_error(what + ": \"" + key + "\" is not a 32-bit whole number");
}

// A null fallback makes the key required. A key that is present with a wrong value throws even
// when there is a fallback.
float Real(const json& o, const char* key, const float* fallback, const std::string& what) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (fallback != nullptr) return *fallback;
    throw std::runtime_error(what + ": no \"" + key + "\"");
  }
  // Compared as a double, before narrowing: 1e39 is a fine double but beyond a float's 3.4e38, so
  // it throws.
  if (it->is_number() && std::fabs(it->get<double>()) <= static_cast<double>(std::numeric_limits<float>::max())) {
    return static_cast<float>(it->get<double>());
  }
  throw std::runtime_error(what + ": \"" + key + "\" is not a finite number");
}

float Real(const json& o, const char* key, float fallback, const std::string& what) {
  return Real(o, key, &fallback, what);
}

HairPieceData Piece(const json& j) {
  HairPieceData p;
  p.name = j.at("name").get<std::string>();
  p.spritePrefix = j.at("sprite").get<std::string>();
  p.x = Real(j, "x", 0.0F, "piece " + p.name);
  p.y = Real(j, "y", 0.0F, "piece " + p.name);
  p.order = Whole(j, "order", 1, "piece " + p.name);
  return p;
}

}  // namespace

std::optional<CharacterData> CharacterData::Parse(const std::string& text, const std::string& source,
                                                  std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<CharacterData> {
    if (error != nullptr) *error = source + ": " + why;
    return std::nullopt;
  };
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  try {
    CharacterData c;
    c.name = j.at("name").get<std::string>();
    c.art = j.value("art", c.name);
    c.layoutPath = j.at("hairLayout").get<std::string>();
    for (const auto& l : j.at("locks")) {
      LockData d;
      d.name = l.at("name").get<std::string>();
      const std::string what = "lock " + d.name;
      // Without "x", a lock named A in a.json ends as the error: a.json: lock A: no "x".
      d.x = Real(l, "x", nullptr, what);
      d.y = Real(l, "y", nullptr, what);
      d.rotation = Real(l, "rotation", 180.0F, what);
      d.length = Real(l, "length", 1.0F, what);
      d.colour = Whole(l, "colour", 0, what);
      d.position = Whole(l, "position", 0, what);
      d.curl = Whole(l, "curl", 0, what);
      d.style = l.value("style", std::string());
      if (d.colour < 0 || d.colour > 8)
        return fail("lock " + d.name + ": colour " + std::to_string(d.colour) + " is not 0..8");
      // CharacterLook::Locks indexes three-entry arrays with position and curl, so nothing outside
      // 0..2 may get through.
      if (d.position < 0 || d.position > 2) return fail("lock " + d.name + ": position is not 0..2");
      if (d.curl < 0 || d.curl > 2) return fail("lock " + d.name + ": curl is not 0..2");
      if (d.length <= 0.0F) return fail("lock " + d.name + ": length must be above 0");
      c.locks.push_back(std::move(d));
    }
    // CharacterLook takes the back hair's starting colour from locks.front(), which needs at least
    // one lock.
    if (c.locks.empty()) return fail("no locks");
    for (const auto& p : j.value("backHair", nlohmann::json::array())) c.backHair.push_back(Piece(p));
    if (j.contains("hairCap")) c.hairCap = Piece(j["hairCap"]);
    return c;
  } catch (const std::exception& e) {  // the JSON library's type errors and ours
    return fail(e.what());
  }
}

std::optional<CharacterData> CharacterData::LoadKept(const eng::ResourceStore& resources, const std::string& name,
                                                     std::string* error) {
  struct Kept {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    CharacterData data;
  };
  static std::map<std::string, Kept> kept;  // by file; main thread only
  const std::string file = resources.AssetPath("characters/" + name + ".json");
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(file, ec);
  // The size is asked for only when the time was read, since a success here would clear the
  // earlier error in ec.
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec) {
    // The caller gets a copy, so CharacterLook::Apply can move the layout text out of its own and
    // leave the kept one whole.
    if (auto it = kept.find(file); it != kept.end() && it->second.time == time && it->second.size == size) {
      return it->second.data;
    }
  }
  auto data = Load(resources, name, error);
  // An unreadable layout does not fail the load: layoutText stays empty and CharacterLook::Apply
  // tries the file again.
  if (data) data->layoutText = resources.LoadText(data->layoutPath);
  // Time and size date from before the read, so a file rewritten in between shows a newer time at
  // the next call and is read again. A failed load is not kept.
  if (data && !ec) kept[file] = {time, size, *data};
  return data;
}

std::optional<CharacterData> CharacterData::Load(const eng::ResourceStore& resources, const std::string& name,
                                                 std::string* error) {
  const std::string path = "characters/" + name + ".json";
  auto text = resources.LoadText(path);
  if (!text) {
    if (error != nullptr) *error = "no " + resources.AssetPath(path);
    return std::nullopt;
  }
  return Parse(*text, path, error);
}
