#pragma once
// Seedable random numbers. Whole numbers come from [lo, hi); reals from [lo, hi] with
// both bounds included. One generator per engine, seeded from its configuration, so a
// test run with a fixed seed replays exactly.

#include <cstdint>

namespace eng {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0x5A10ULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  // [lo, hi], both included.
  float Range(float lo, float hi);
  // [0, 1]
  float Value() { return Range(0.0F, 1.0F); }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

// Static facade over the current engine's generator.
class Random {
 public:
  static int Range(int lo, int hi);
  static float Range(float lo, float hi);
  static float value();
  static void InitState(std::uint64_t seed);
};

}  // namespace eng
