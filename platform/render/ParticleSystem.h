#pragma once
// Particle effects (sprays, steam, sparkles, cut hair, celebrations): particles are
// emitted from the object's position, fly with a start speed inside a cone around the
// object's local up, fall with gravity and fade out, drawn as sprites with the world's
// draw order (sorting layer, order; at equal keys after sprites).
//
// The simulation runs in the late-update phase on game time (it stops at time scale 0).
// Every system draws from its own generator: seeded from the engine's seed and the
// system's place in the scene (its object's path and sibling indices; or from
// randomSeed), so a run with a fixed engine seed replays exactly and particles never
// disturb the game's own random numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/Sprite.h"

namespace eng {

template <class C>
class Operations;

class Inspector;

// A value drawn uniformly from [min, max] for each particle (constant when equal).
struct MinMax {
  float min = 0.0F;
  float max = 0.0F;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class SimulationSpace : std::uint8_t {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted (trails behind a moving emitter)
};

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array<std::string_view, 2> kNames{"Local", "World"};
};

struct ParticleBurst {
  float time = 0.0F;  // seconds after Play
  int count = 10;
  int cycles = 1;  // 0: every `interval` seconds for as long as it plays
  float interval = 0.01F;
};

// What a system can hold and emit, whatever a file or code asks for: no frame of
// emission does more than these allow.
inline constexpr int kMaxParticles = 10000;
inline constexpr float kMaxRateOverTime = 10000.0F;  // particles per second
// A burst whose cycles come faster than this in one frame passes the rest of them by.
inline constexpr int kMaxBurstCyclesPerFrame = 1000;

struct Particle {
  Vec3 position;  // local or world, by simulation space
  Vec3 velocity;  // units per second
  float age = 0.0F;
  float lifetime = 1.0F;
  float size = 1.0F;  // world units, before the size-over-lifetime multiplier
  float rotation = 0.0F;
  Color color;
};

class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5.0F;  // one cycle, seconds
    bool loop = true;
    float startDelay = 0.0F;
    MinMax startLifetime{1.0F};
    MinMax startSpeed{5.0F};
    MinMax startSize{0.2F};
    MinMax startRotation{0.0F};  // degrees
    Color startColor = Color::White();
    float gravityModifier = 0.0F;  // times 9.81 units/s^2 downwards
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;  // plays each time the object is shown
  } main;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0F;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;

  struct ShapeModule {
    float angle = 25.0F;  // full spread of directions around local up, degrees
    float radius = 0.0F;  // particles start anywhere in this disc (world units)
  } shape;

  // Multipliers reached at the end of each particle's life (linear).
  float endSize = 1.0F;
  float endAlpha = 0.0F;

  SpriteRef sprite;  // null: sprites::SoftDot()
  int sortingLayerID = 0;
  int sortingOrder = 0;

  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  // Starts emitting from the start of a cycle. Playing a running system keeps it
  // running unchanged.
  void Play();
  // Stops emitting; live particles finish their lives (or vanish at once with clear).
  void Stop(bool clear = false);
  void Clear();
  // Emits now, playing or not.
  void Emit(int count);

  // True from Play until Stop, or until a non-looping system has finished its cycle and
  // its last particle has died.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isEmitting() const;
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  [[nodiscard]] float time() const { return time_; }
  // Advances the simulation by dt seconds (the late-update phase does this each frame).
  void Simulate(float dt);
  // World position of a particle (applies the object's transform in local space).
  [[nodiscard]] Vec3 WorldPosition(const Particle& p) const;
  // Size multiplier and colour of a particle right now.
  [[nodiscard]] float CurrentSize(const Particle& p) const;
  [[nodiscard]] Color CurrentColor(const Particle& p) const;

  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Inspect(Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<ParticleSystem>& ops);

 private:
  void EmitOne();
  // Emits up to n, as many as there is room for.
  void EmitUpTo(double n);
  [[nodiscard]] int Capacity() const;
  void Reseed();

  std::vector<Particle> particles_;
  Rng rng_;
  std::uint64_t creation_ = 0;
  float time_ = 0.0F;
  float delayLeft_ = 0.0F;
  double emitCarry_ = 0.0;
  std::vector<std::int64_t> burstsDone_;  // cycles fired per burst this cycle of the system
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
};

// The modules' fields, as scene files give them.
void Inspect(Inspector& in, MinMax& v);
void Inspect(Inspector& in, ParticleBurst& b);
void Inspect(Inspector& in, ParticleSystem::MainModule& m);
void Inspect(Inspector& in, ParticleSystem::EmissionModule& e);
void Inspect(Inspector& in, ParticleSystem::ShapeModule& s);

}  // namespace eng
