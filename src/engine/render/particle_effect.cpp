/*
 * Emits bursts of particles and moves them on the CPU. Play appends to `_particles`, Simulate
 * ages, moves and recolours them, and Stop or disabling clears them. The capacity set by Reserve
 * doubles as the limit on live particles, so Play never reallocates. Simulate reads gravity and
 * the end colour from `_burst`, so SetBurst also changes particles already in flight.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {

// Every particle may come back while the previous burst still flies.
constexpr int BurstsInFlight = 2;

Color Mix(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleEffect::SetBurst(const ParticleBurst& burst) {
  _burst = burst;
  _burst.count = std::max(_burst.count, 0);
  Reserve();
}

// A count of 30 asks for 60 slots. `reserve` never shrinks, so a smaller burst set later keeps the
// larger room.
void ParticleEffect::Reserve() {
  _particles.reserve(static_cast<std::size_t>(_burst.count) * BurstsInFlight);
}

// Reserve has to come first: without capacity Play finds no room and emits nothing.
void ParticleEffect::Awake() {
  Reserve();
  if (_playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  Stop();
  RenderComponent::OnDisable();
}

void ParticleEffect::Play() {
  ++_playCount;
  const Transform& transform = GetTransform();
  const glm::vec3 origin = transform.Position();
  const glm::quat rotation = transform.Rotation();
  const float spread = glm::radians(std::clamp(_burst.spreadDegrees, 0.f, 180.f));
  // With room for 60 and 45 alive, a burst of 30 adds only 15; `_playCount` has gone up either
  // way.
  const std::size_t room = _particles.capacity() - _particles.size();
  const std::size_t count = std::min(room, static_cast<std::size_t>(_burst.count));
  for (std::size_t i = 0; i < count; ++i) {
    // A direction within the cone around local up, uniform over the cap's area.
    const float cosTheta = 1.f - _random.Value() * (1.f - std::cos(spread));
    // The max guards the square root against a tiny negative from rounding.
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = _random.Value() * glm::two_pi<float>();
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const float speed = _burst.speed * (1.f - std::clamp(_burst.speedVariation, 0.f, 1.f) * _random.Value());
    Particle particle;
    particle.position = origin;
    particle.velocity = rotation * local * speed;
    // The floor of 0.01 keeps the lifetime above zero, as Simulate divides by it.
    particle.lifetime =
        std::max(0.01f, _burst.lifetime * (1.f - std::clamp(_burst.lifetimeVariation, 0.f, 1.f) * _random.Value()));
    particle.size = _burst.size;
    particle.startColor = _burst.palette.empty()
                         ? _burst.startColor
                         : _burst.palette[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_burst.palette.size())))];
    particle.color = particle.startColor;
    _particles.push_back(particle);
  }
}

void ParticleEffect::Stop() { _particles.clear(); }

void ParticleEffect::Simulate(float deltaSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(deltaSeconds > 0.f)) return;
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& particle = _particles[i];
    particle.age += deltaSeconds;
    if (particle.age >= particle.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. `i` stays put so that the moved particle is still simulated this step.
      particle = _particles.back();
      _particles.pop_back();
      continue;
    }
    // Velocity changes before position, so this step's gravity already counts in the move below.
    particle.velocity.y += _burst.gravity * deltaSeconds;
    particle.position += particle.velocity * deltaSeconds;
    // Fades towards the end colour over the last half of its life.
    const float t = std::clamp((particle.age / particle.lifetime - 0.5f) * 2.f, 0.f, 1.f);
    // At age 1.5 of a lifetime of 2, t is (0.75 - 0.5) * 2 = 0.5, halfway to the end colour; up to
    // age 1 it stays 0.
    particle.color = Mix(particle.startColor, _burst.endColor, t);
    ++i;
  }
}

void ParticleEffect::AddTo(RenderWorld& world) { world.Add(*this); }
void ParticleEffect::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
