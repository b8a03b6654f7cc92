#include "scenes/CharacterData.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace {

HairPieceData Piece(const nlohmann::json& j) {
  HairPieceData p;
  p.name = j.at("name").get<std::string>();
  p.spritePrefix = j.at("sprite").get<std::string>();
  p.x = j.value("x", 0.0F);
  p.y = j.value("y", 0.0F);
  p.order = j.value("order", 1);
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
      d.x = l.at("x").get<float>();
      d.y = l.at("y").get<float>();
      d.rotation = l.value("rotation", 180.0F);
      d.length = l.value("length", 1.0F);
      d.colour = l.value("colour", 0);
      d.position = l.value("position", 0);
      d.curl = l.value("curl", 0);
      d.style = l.value("style", std::string());
      if (d.colour < 0 || d.colour > 8)
        return fail("lock " + d.name + ": colour " + std::to_string(d.colour) + " is not 0..8");
      if (d.position < 0 || d.position > 2) return fail("lock " + d.name + ": position is not 0..2");
      if (d.curl < 0 || d.curl > 2) return fail("lock " + d.name + ": curl is not 0..2");
      if (d.length <= 0.0F) return fail("lock " + d.name + ": length must be above 0");
      c.locks.push_back(std::move(d));
    }
    if (c.locks.empty()) return fail("no locks");
    for (const auto& p : j.value("backHair", nlohmann::json::array())) c.backHair.push_back(Piece(p));
    if (j.contains("hairCap")) c.hairCap = Piece(j["hairCap"]);
    return c;
  } catch (const nlohmann::json::exception& e) {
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
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec) {
    if (auto it = kept.find(file); it != kept.end() && it->second.time == time && it->second.size == size) {
      return it->second.data;
    }
  }
  auto data = Load(resources, name, error);
  if (data) data->layoutText = resources.LoadText(data->layoutPath);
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
