#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/render_component.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 0.1f;
  Color color;       // as drawn now
  Color startColor;  // as thrown
};

struct ParticleBurst {
  int count = 24;
  float speed = 4.f;
  float speedVariation = 0.5f;   // 0..1: each particle's speed is speed × (1 − variation × random)
  float spreadDegrees = 35.f;    // half-angle of the cone around the object's up axis
  float lifetime = 1.2f;
  float lifetimeVariation = 0.3f;
  float gravity = -9.81f;        // vertical acceleration, world units per second²
  float size = 0.15f;
  Color startColor{1.f, 0.85f, 0.2f, 1.f};
  Color endColor{1.f, 0.3f, 0.6f, 0.f};
  // Different colours for a confetti look: each particle takes one of them (startColor when empty).
  std::vector<Color> palette;
};

// A burst of simple particles (confetti, sparkles): Play() throws `count` particles from the object's
// position into a cone around its up axis; they fly under gravity, fade from their colour to endColor and
// die after their lifetime. Simulated by the RenderWorld's update (or Simulate) in engine data, so tests
// see them. The particle buffer is sized up front; playing again while particles fly adds up to the
// buffer's size and never allocates.
class ParticleEffect final : public ComponentOf<ParticleEffect, RenderComponent> {
 public:
  const ParticleBurst& Burst() const { return _burst; }
  void SetBurst(const ParticleBurst& burst);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  void SetSeed(std::uint64_t seed) { _random.Seed(seed); }

  void Play();
  void Stop();
  bool IsPlaying() const { return !_particles.empty(); }
  int AliveCount() const { return static_cast<int>(_particles.size()); }
  std::span<const Particle> Particles() const { return _particles; }
  // Times Play() was called.
  int PlayCount() const { return _playCount; }

  // One step of the flight.
  void Simulate(float deltaSeconds);

  void Awake() override;
  void OnDisable() override;

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;
  void Reserve();

  ParticleBurst _burst;
  bool _playOnAwake = false;
  Random _random{7};
  std::vector<Particle> _particles;
  int _playCount = 0;
};

}  // namespace engine
