#pragma once
// ParticleSystem: a 2D emitter of simple sprite particles.
//
// Emission: rateOverTime particles per second plus bursts at set times of
// each `duration`-long cycle (cycles repeat when looping). Each particle gets
// a lifetime, speed, size and colour from its start settings, falls with
// `gravity`, and scales and tints from start to end of its life. Particles
// live in the emitter's local space (they follow it) or in world space (they
// stay where they were emitted). Simulation runs on scaled time in Update.
//
// Play starts emission and leaves a system that is already playing alone (no
// restart, no second burst); Stop ends emission and lets live particles
// finish; both reach every active child emitter. playOnAwake plays on
// activation. Random picks come from a per-emitter stream: seeded from
// randomSeed when non-zero (the same pattern on every Play), else from the
// engine random (Random::Seed makes runs repeatable).
//
// Drawing: under a canvas the emitter is a Graphic and draws in the canvas
// UI order; elsewhere DrawWorldParticles draws it through the camera.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Camera;
class Renderer;

/// A value picked uniformly in [min, max]; in data a number or [min, max].
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// `count` particles at `time` seconds into each cycle; in data {"time", "count"} or [time, count].
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

struct Particle {
  Vec2 position;  ///< in the simulation space
  Vec2 velocity;  ///< units per second, simulation space
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
};

class ParticleSystem : public Graphic {
 public:
  enum class Shape { Point, Circle, Cone };
  enum class SimulationSpace { Local, World };

  // --- main
  float duration = 5;  ///< seconds per cycle
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  Color startColor{1, 1, 1, 1};
  Vec2 gravity{0, 0};  ///< acceleration in the simulation space, units/s^2
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  int randomSeed = 0;  ///< 0: a fresh seed from the engine random on each Play
  // --- emission
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // --- shape (in the emitter's x/y plane, "up" = +y)
  Shape shape = Shape::Cone;
  float radius = 1;  ///< circle radius; half the width of the cone's base
  float angle = 25;  ///< cone half-angle in degrees from +y
  // --- over lifetime: multipliers at birth and at death, linear in between
  Vec2 sizeOverLifetime{1, 1};
  Color colorOverLifetimeStart{1, 1, 1, 1};
  Color colorOverLifetimeEnd{1, 1, 1, 1};
  // --- drawing
  AssetRef<Sprite> sprite;  ///< none: solid squares
  int sortingOrder = 0;     ///< order among world emitters

  ParticleSystem();

  /// Starts emission here and in active child emitters; no effect on one already playing.
  void Play();
  /// Ends emission here and in active child emitters; live particles finish their lives.
  void Stop();
  /// Removes the live particles here and in active child emitters.
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  /// From Play until Stop, or until a non-looping cycle has ended and its particles died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  /// Emitting or still showing particles.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  Vec3 WorldPosition(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  /// Advances by `dt` seconds (Update does this with the scaled frame time).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(const GraphicDraw& d) override;
  /// Particles never take pointer hits.
  bool ContainsScreenPoint(Vec2) const override { return false; }
  ~ParticleSystem() override;

  /// The enabled emitters on active objects, in the order they were enabled.
  static const std::vector<ParticleSystem*>& All();
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  friend void DrawWorldParticles(Renderer& r, const Camera& camera);
  void PlaySelf();
  void StopSelf();
  void EmitOne();
  void AdvanceEmission(double dt);
  void DrawParticles(Renderer& r, const Affine2& toScreen, float alpha, const Color* override) const;
  std::vector<ParticleSystem*> ActiveTree();

  std::vector<Particle> particles_;
  std::vector<ParticleBurst> cycleBursts_;  // bursts sorted by time, fixed at Play
  RandomStream rng_;
  double time_ = 0;
  double emitCarry_ = 0;  // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  size_t slot_ = static_cast<size_t>(-1);
};

/// Draws every active emitter that is on no canvas, by sortingOrder, as the
/// camera sees it. The render system calls it after the sprite renderers.
void DrawWorldParticles(Renderer& r, const Camera& camera);
/// Registers "ParticleSystem".
void RegisterParticleComponents();

}  // namespace eng
