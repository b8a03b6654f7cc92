/*
 * Keeps one set of settings and one random generator for the whole process, behind a single mutex.
 * Every draw advances the shared sequence, so a seed repeats its results only if the calls come in
 * the same order.
 */
#include "platform/sdk/SdkChaos.h"

#include <mutex>
#include <random>

namespace sdk {
namespace {

struct State {
  std::mutex mutex;
  std::optional<ChaosSettings> settings;
  std::mt19937_64 rng;
};

State& S() {
  static auto* s = new State();  // never destroyed: SDK threads may roll during exit
  return *s;
}

double Uniform(State& s, Range r) {
  // An empty or reversed range gives lo and uses up no random value.
  if (r.hi <= r.lo) return r.lo;
  return std::uniform_real_distribution<double>(r.lo, r.hi)(s.rng);
}

// The draw is below 1, so p = 1 always hits and p = 0 never does.
bool Chance(State& s, double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(s.rng) < p; }

}  // namespace

void Chaos::Set(std::optional<ChaosSettings> settings) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.settings = settings;
  if (settings) s.rng.seed(settings->seed);
}

bool Chaos::On() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.settings.has_value();
}

bool Chaos::Fail() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.settings && Chance(s, s.settings->failureRate);
}

double Chaos::ExtraDelay() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.settings) return 0.0;
  double d = Uniform(s, s.settings->delaySeconds);
  // A late wait adds to the ordinary one: 1.5 and 20 give 21.5.
  if (Chance(s, s.settings->lateRate)) d += Uniform(s, s.settings->lateSeconds);
  return d;
}

double Chaos::DuplicateAfter() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // The answer for "once" is negative because 0 is a valid wait.
  if (!s.settings || !Chance(s, s.settings->duplicateRate)) return -1.0;
  return Uniform(s, s.settings->duplicateSeconds);
}

double Chaos::RepeatAfter() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.settings || !Chance(s, s.settings->duplicateRate)) return -1.0;
  return Uniform(s, s.settings->repeatSeconds);
}

}  // namespace sdk
