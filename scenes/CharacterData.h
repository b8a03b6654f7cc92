#pragma once
// A salon character as data (assets/characters/<Name>.json): its name, the art it wears
// (an entry of the manifest's characters), its hair locks with their root place (relative
// to the head), rest rotation, rest length, colour number, sprite position and curl
// variant and style, the hair layout text that gives each lock its drawing layer, and its
// back-hair pieces (sprite prefixes that take the colour number).

#include <optional>
#include <string>
#include <vector>

namespace eng {
class ResourceStore;
}

struct LockData {
  std::string name;
  float x = 0.0F;
  float y = 0.0F;
  float rotation = 180.0F;  // degrees; near 180 the lock hangs down
  float length = 1.0F;      // the lock's y scale
  int colour = 0;           // palette colour number
  int position = 0;         // position variant 0..2
  int curl = 0;             // curl variant 0..2
  std::string style;        // "Straight", "Curl1", "Curl2" or empty
};

struct HairPieceData {
  std::string name;
  std::string spritePrefix;  // + colour number
  float x = 0.0F;            // relative to the head
  float y = 0.0F;
  int order = 1;
};

struct CharacterData {
  std::string name;
  std::string art;         // manifest characters entry
  std::string layoutPath;  // asset path of the hair layout text
  std::vector<LockData> locks;
  std::vector<HairPieceData> backHair;
  std::optional<HairPieceData> hairCap;
  std::optional<std::string> layoutText;  // read with the data by LoadKept

  // Reads characters/<name>.json from the assets; nullopt with the reason in *error.
  static std::optional<CharacterData> Load(const eng::ResourceStore& resources, const std::string& name,
                                           std::string* error);
  // The same with its layout text, read once per run and again when the data file changes
  // (the level's loads).
  static std::optional<CharacterData> LoadKept(const eng::ResourceStore& resources, const std::string& name,
                                               std::string* error);
  // From JSON text (tests); `source` names it in errors.
  static std::optional<CharacterData> Parse(const std::string& text, const std::string& source, std::string* error);
};
