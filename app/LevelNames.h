#pragma once
// `salon --help` names the levels a run can open: those of the clients in the assets
// folder (scenes/Clients.h), so a client added there shows up with no word changed here.

#include <string>
#include <string_view>

// The text with "{levels}" replaced by the levels' scene names in selection order
// ("Salon_Emma, Salon_Mia, ... or Salon_Nora"), and the option paragraph it stands in
// wrapped again to 88 columns under its option's description.
std::string WithLevelNames(std::string_view text, const std::string& assetsRoot);
