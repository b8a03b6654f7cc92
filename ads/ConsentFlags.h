#pragma once
// The stored consent answers that the adapters and the analytics reporter read: the
// consent controller writes them ("UMP_isPersonalized" default 1, "UMP_isEurArea"
// default 0); true exactly when the stored int equals 1.

class ConsentFlags {
 public:
  static bool isPersonalized();
  static bool isEurArea();
};
