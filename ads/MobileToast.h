#pragma once
// Shows a system toast: 2 s when short, 3.5 s when long. Never reports a failure: a
// toast that cannot be shown (no activity, bridge error) is silently skipped.

#include <string>

class MobileToast {
 public:
  static void Show(const std::string& message, bool isLong);
};
