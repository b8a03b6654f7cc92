#pragma once
// Review images for people: every sprite on one contact sheet, and mock-ups of the
// game's screens put together from the manifest's layout data the way the scenes place
// them: the salon level per client, dressed-up looks, the selection screen at several
// screen shapes, and the photo and rating panels.

#include <string>

#include "assets/AssetSet.h"

namespace art {

void WriteContactSheet(const AssetSet& set, const std::string& path);
void WriteMockup(const AssetSet& set, const std::string& character, const std::string& path);
// Every mock-up beside the contact sheet into `folder`.
void WriteMockups(const AssetSet& set, const std::string& folder);

}  // namespace art
