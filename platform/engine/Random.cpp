/*
 * Produces a repeatable number sequence from a seed and maps it to ranges. The static Random calls
 * all draw from the current engine's one generator, so an added or removed draw shifts every later
 * result.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace eng {

// PCG32 (O'Neill): small, fast and good enough for gameplay.
void Rng::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1U) | 1U;
  NextU32();
  state_ += seed ^ 0x853C49E6748FEA9BULL;
  NextU32();
}

std::uint32_t Rng::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  auto rot = static_cast<std::uint32_t>(old >> 59U);
  // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((~rot + 1U) & 31U));
}

int Rng::Range(int lo, int hi) {
  // Also keeps span from being 0 in the modulo below.
  if (hi <= lo) return lo;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
  // With span 10 the limit is 4294967290, so the six highest raw values are drawn again.
  std::uint32_t r = NextU32();
  while (r >= limit) r = NextU32();
  return static_cast<int>(static_cast<std::int64_t>(lo) + (r % span));
}

float Rng::Range(float lo, float hi) {
  double u = static_cast<double>(NextU32()) / 4294967295.0;  // 0 and 1 both reachable
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

int Random::Range(int lo, int hi) { return Engine::Current().random().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Engine::Current().random().Range(lo, hi); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace eng
