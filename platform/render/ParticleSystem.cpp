#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayer.h"

namespace eng {
namespace {
constexpr float kGravity = 9.81F;

std::uint64_t Fnv(std::string_view s, std::uint64_t h = 1469598103934665603ULL) {
  for (char c : s) {
    // The unsigned cast stops bytes above 127 from sign-extending into the upper bits of the hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// Equal ends consume no random number, so turning a constant into a range shifts every later draw
// of the system.
float Pick(Rng& rng, MinMax m) { return m.min == m.max ? m.min : rng.Range(m.min, m.max); }
}  // namespace

void ParticleSystem::Awake() { creation_ = NextCreationIndex(); }

void ParticleSystem::Reseed() {
  std::uint64_t seed = randomSeed;
  if (useAutoRandomSeed) {
    // From the engine's seed and where the system sits in the scene: the same scene
    // with the same seed replays the same particles, whatever else drew numbers.
    seed = Fnv(gameObject().Path(), gameObject().engine().config().seed * 0x9E3779B97F4A7C15ULL);
    // Mixing in the sibling index of each ancestor up to the root separates objects whose paths
    // are equal.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
      seed = (seed ^ static_cast<std::uint64_t>(t->GetSiblingIndex() + 1)) * 1099511628211ULL;
    }
  }
  rng_.Seed(seed);
  // Nothing resets this flag, so a later Play continues the random sequence, and changing
  // randomSeed after the first seeding has no effect.
  seeded_ = true;
}

void ParticleSystem::OnEnable() {
  RenderRegistry& r = RenderRegistry::Get(gameObject().engine());
  r.particles.push_back(this);
  r.drawListDirty = true;
  if (main.playOnAwake) {
    Clear();
    // Without this, Play would return early on a system already started before it was enabled.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Stop(true);
  Engine& e = gameObject().engine();
  if (RenderRegistry* r = RenderRegistry::Find(e)) {
    RenderRegistry::Remove(r->particles, this);
    r->drawListDirty = true;
    RenderRegistry::Compact(e);
  }
}

void ParticleSystem::Play() {
  // Both flags are tested so that a one-shot which has finished emitting can be restarted while
  // its old particles are still alive.
  if (playing_ && emitting_) return;
  if (!seeded_) Reseed();
  playing_ = true;
  emitting_ = true;
  time_ = 0.0F;
  delayLeft_ = main.startDelay;
  emitCarry_ = 0.0;
  burstsDone_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return playing_ && emitting_; }

void ParticleSystem::Emit(int count) {
  if (!seeded_) Reseed();
  EmitUpTo(count);
}

int ParticleSystem::Capacity() const { return std::clamp(main.maxParticles, 0, kMaxParticles); }

void ParticleSystem::EmitUpTo(double n) {
  // Once full, the rest would be dropped one by one: the count is cut to the room left.
  const int room = Capacity() - static_cast<int>(particles_.size());
  if (!(n > 0.0) || room <= 0) return;
  const int count = n >= room ? room : static_cast<int>(n);
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= Capacity()) return;
  Particle p;
  // Direction inside the cone around local up; start point inside the disc.
  float half = shape.angle * 0.5F;
  float dirDeg = half > 0.0F ? rng_.Range(-half, half) : 0.0F;
  float r = shape.radius > 0.0F ? shape.radius * std::sqrt(rng_.Value()) : 0.0F;
  float a = r > 0.0F ? rng_.Range(0.0F, 2.0F * kPi) : 0.0F;
  Vec3 offset{r * std::cos(a), r * std::sin(a), 0.0F};
  float rad = (90.0F + dirDeg) * kDeg2Rad;
  Vec3 dir{std::cos(rad), std::sin(rad), 0.0F};
  float speed = Pick(rng_, main.startSpeed);
  p.lifetime = std::max(0.001F, Pick(rng_, main.startLifetime));
  p.size = Pick(rng_, main.startSize);
  p.rotation = Pick(rng_, main.startRotation);
  p.color = main.startColor;
  if (main.simulationSpace == SimulationSpace::World) {
    const Transform& t = transform();
    float rot = t.rotationZ() * kDeg2Rad;
    float c = std::cos(rot);
    float s = std::sin(rot);
    Vec3 wdir{dir.x * c - dir.y * s, dir.x * s + dir.y * c, 0.0F};
    p.position = t.TransformPoint(offset);
    p.velocity = wdir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0F) return;
  // Age and move; the dead leave by swapping with the last, in a fixed order.
  // Gravity pulls down the world; local-space particles take it in their object's
  // frame (turned and scaled with it).
  Vec3 gravity{0.0F, -main.gravityModifier * kGravity, 0.0F};
  if (main.simulationSpace == SimulationSpace::Local && gravity.y != 0.0F) {
    const Transform& t = transform();
    Vec3 o = t.position();
    Vec3 local = t.InverseTransformPoint(o + gravity) - t.InverseTransformPoint(o);
    if (std::isfinite(local.x) && std::isfinite(local.y)) gravity = {local.x, local.y, 0.0F};
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_ || !emitting_) return;
  if (delayLeft_ > 0.0F) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0F) return;
    dt = -delayLeft_;
    delayLeft_ = 0.0F;
  }
  time_ += dt;
  if (emission.enabled) {
    const double rate = std::clamp(static_cast<double>(emission.rateOverTime), 0.0, double{kMaxRateOverTime});
    emitCarry_ += rate * dt;
    if (emitCarry_ >= 1.0) {
      const double whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      EmitUpTo(whole);
    }
    if (burstsDone_.size() != emission.bursts.size()) burstsDone_.resize(emission.bursts.size(), 0);
    for (size_t b = 0; b < emission.bursts.size(); ++b) {
      const ParticleBurst& burst = emission.bursts[b];
      std::int64_t& done = burstsDone_[b];
      const float interval = std::max(0.0001F, burst.interval);
      // Each burst fires once its time is reached, `cycles` times `interval` apart.
      for (int fired = 0; burst.cycles <= 0 || done < burst.cycles; ++fired) {
        const float at = burst.time + static_cast<float>(done) * interval;
        if (at > time_) break;
        if (fired == kMaxBurstCyclesPerFrame) {
          // Far more cycles due than a frame can show (a tiny interval, a burst long
          // before the start): the rest of those due by now are passed by, counted
          // without a loop (and with no overflow of the count).
          double due = std::floor((static_cast<double>(time_) - burst.time) / interval) + 1.0;
          if (burst.cycles > 0) due = std::min(due, static_cast<double>(burst.cycles));
          if (due < 4.0e18) done = std::max(done, static_cast<std::int64_t>(due));
          break;
        }
        ++done;
        EmitUpTo(std::max(0, burst.count));
      }
    }
  }
  if (time_ >= main.duration) {
    if (main.loop) {
      time_ = std::fmod(time_, std::max(0.0001F, main.duration));
      burstsDone_.assign(emission.bursts.size(), 0);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::deltaTime());
  // A finished one-shot stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  return p.size * Lerp(1.0F, endSize, Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = p.color;
  c.a *= Lerp(1.0F, endAlpha, Clamp01(p.age / p.lifetime));
  return c;
}

void ParticleSystem::Inspect(Inspector& out) {
  out("isPlaying", std::as_const(playing_))("particleCount", particleCount())("main", main)("emission", emission);
  out("shape", shape)("endSize", endSize)("endAlpha", endAlpha)("sprite", sprite);
  out.Property(
      "sortingLayer", [this] { return SortingLayer::IDToName(sortingLayerID); },
      [this](const std::string& n) { sortingLayerID = SortingLayer::Add(n); });
  out("sortingOrder", sortingOrder)("useAutoRandomSeed", useAutoRandomSeed)("randomSeed", randomSeed);
}

void Inspect(Inspector& in, MinMax& v) { in("min", v.min)("max", v.max); }

// The numbers that size a frame's emission are taken within the limits the simulation
// keeps anyway, and a file outside them is told so.
void Inspect(Inspector& in, ParticleBurst& b) {
  constexpr float kLatest = 3600.0F;  // seconds: an hour after Play
  constexpr int kMostCycles = 1000000;
  in.Clamped("time", b.time, 0.0F, kLatest).Clamped("count", b.count, 0, kMaxParticles);
  in.Clamped("cycles", b.cycles, 0, kMostCycles).Clamped("interval", b.interval, 0.001F, kLatest);
}

void Inspect(Inspector& in, ParticleSystem::MainModule& m) {
  in("duration", m.duration)("loop", m.loop)("startDelay", m.startDelay)("startLifetime", m.startLifetime);
  in("startSpeed", m.startSpeed)("startSize", m.startSize)("startRotation", m.startRotation);
  in("startColor", m.startColor)("gravityModifier", m.gravityModifier);
  in.Clamped("maxParticles", m.maxParticles, 0, kMaxParticles);
  in("simulationSpace", m.simulationSpace)("playOnAwake", m.playOnAwake);
}

void Inspect(Inspector& in, ParticleSystem::EmissionModule& e) {
  in("enabled", e.enabled).Clamped("rateOverTime", e.rateOverTime, 0.0F, kMaxRateOverTime)("bursts", e.bursts);
}

void Inspect(Inspector& in, ParticleSystem::ShapeModule& s) { in("angle", s.angle)("radius", s.radius); }

void ParticleSystem::Operations(eng::Operations<ParticleSystem>& ops) {
  ops("Play", &ParticleSystem::Play)("Stop", &ParticleSystem::Stop)("Clear", &ParticleSystem::Clear);
  ops("Emit", &ParticleSystem::Emit);
}

}  // namespace eng
