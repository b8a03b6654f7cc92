#pragma once
// A value kept as the scene file gave it (any JSON value), for fields whose meaning is
// decided later: a button call's arguments are converted once the operation is known.
// Null when unset. Copies share the value; it is never changed in place.

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace eng {

struct RawValue {
  std::shared_ptr<const nlohmann::json> value;
  [[nodiscard]] bool IsNull() const;
  bool operator==(const RawValue& o) const;
};

}  // namespace eng
