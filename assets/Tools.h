#pragma once
// The salon tools the finger drags over the hair. Each sprite's pivot is its working
// point (the comb's teeth, the dryer's nozzle, the scissors' crossing, ...).

#include <string>
#include <vector>

#include "assets/AssetSet.h"

namespace art {

// Draws a tool by sprite name ("tool_spray" takes the paint colour); the pivot in pixels.
Canvas DrawTool(const std::string& name, Color sprayColour, Vec2* pivotOut);
std::vector<std::string> ToolNames();
void AddTools(AssetSet& set);

}  // namespace art
