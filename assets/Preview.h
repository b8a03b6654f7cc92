#pragma once
// Review images for people: every sprite on one contact sheet, and a mock-up of the
// salon scene put together from the manifest's layout data.

#include <string>

#include "assets/AssetSet.h"

namespace art {

void WriteContactSheet(const AssetSet& set, const std::string& path);
void WriteMockup(const AssetSet& set, const std::string& character, const std::string& path);

}  // namespace art
