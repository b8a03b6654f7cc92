#pragma once
// The inputs the fuzz targets found faults with (fuzz/regressions/<target>/<name>), for
// the regression tests of the ordinary suite.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Files.h"

inline std::string FuzzInput(const std::string& target, const std::string& name) {
  const std::string path = std::string(SALON_FUZZ_REGRESSIONS) + "/" + target + "/" + name;
  auto bytes = eng::files::ReadAll(path);
  if (!bytes) ADD_FAILURE() << "no regression input " << path;
  return bytes.value_or(std::string());
}
