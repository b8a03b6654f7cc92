#pragma once
// Authoring helper: Save writes the pose of its object to <persistent data>/<name>.json
// as {"Sort": first child's sorting order, "Rot": world z angle in [0, 360),
// "Position": world [x, y, z], "Scale": local [x, y, z]}, replacing an earlier file.
// Load reads that file back onto the object; a missing or bad file (PoseFile.h) is
// refused with the reason and changes nothing. The file name comes from the object's
// name, so a name that would leave the data folder (a path separator, "..") or that is
// empty is refused with an error.

#include <string>

#include "platform/engine/Component.h"

class Player : public eng::Component {
 public:
  std::string Name;  // not used

  // True when the file was written.
  bool Save();
  // True when the file was read and applied.
  bool Load();
  void Inspect(eng::Inspector& out) override;
};
