#pragma once
// Named sorting layers, drawn in the order they were defined. "Default" (id 0) always
// exists. Ids stay fixed once given out; the drawing order is the layer's value.
// The table is process-wide: scene builders define the game's layers at start-up.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayer {
 public:
  // Replaces the drawing order with these names, back to front; names not yet known get
  // new ids, "Default" is inserted at the front if missing. Returns false (and changes
  // nothing) when a name repeats.
  static bool Define(const std::vector<std::string>& backToFront);
  // Id of a layer name, adding it in front of all others when it is new.
  static int Add(std::string_view name);
  // Id by name; -1 when unknown.
  static int NameToID(std::string_view name);
  // Name by id; empty when unknown.
  static std::string IDToName(int id);
  // Drawing order of a layer id (unknown ids draw as Default).
  static int GetLayerValueFromID(int id);
  // Changes whenever any id's drawing order may have changed (Define, Add, Reset): a
  // draw list sorted at one version still has the right layer values while it holds.
  static unsigned Version();
  // Every layer name, back to front.
  [[nodiscard]] static std::vector<std::string> Names();
  // Back to the single "Default" layer (tests).
  static void Reset();
};

}  // namespace eng
