#pragma once
// The inspector's values as JSON, for the dump that QA scripts read.

#include <nlohmann/json.hpp>

#include "platform/engine/Inspector.h"

namespace eng {

nlohmann::ordered_json ToJson(const InspectValue& v);
// Every field a component lists in Inspect, in the order it lists them.
nlohmann::ordered_json InspectToJson(const Component& c);

}  // namespace eng
