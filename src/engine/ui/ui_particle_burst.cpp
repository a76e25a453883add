/*
 * Throws a fixed pool of Image children outward and moves them until their lives run out. Awake
 * seeds the generator and builds the pool, OnEnable subscribes Step to the scheduler, Play gives
 * the particles new throws, and Step ages and moves the living ones while Apply writes the result
 * to their transforms and images. Play before Awake finds an empty pool and throws nothing.
 * _aliveCount has to match the number of particles flagged alive, since Step returns early when it
 * is zero.
 */
#include "engine/ui/ui_particle_burst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Particles, generator, subscription and counters start afresh in the copy. The copied image
// pointers still name the source's children until RemapReferences replaces them.
UiParticleBurst::UiParticleBurst(const UiParticleBurst& other)
    : ComponentOf<UiParticleBurst>(other), _settings(other._settings), _images(other._images) {}

void UiParticleBurst::Awake() {
  _random->Seed(DefaultRandom().NextUInt64());
  MakePool();
}

// Creates children only when there are no images yet. A copy arrives with its images, so it gets
// just new Particle records pointing at them; creating more would double the pool.
void UiParticleBurst::MakePool() {
  if (_images.empty()) {
    const int count = std::max(0, _settings.count);
    _images.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      GameObject& object = GameObject::Create("Particle" + std::to_string(i), &GetTransform());
      // Inactive from the start, so nothing shows before Play; the layout skips inactive elements.
      object.SetActive(false);
      RectTransform& rect = RectTransform::Of(object);
      rect.SetSizeDelta(glm::vec2(_settings.size));
      // Deals sprites by remainder: with three of them, particle 4 gets index 1. The const
      // reference keeps the temporary string alive for the rest of the loop body.
      const std::string& sprite =
          _settings.sprites.empty() ? std::string() : _settings.sprites[static_cast<std::size_t>(i) % _settings.sprites.size()];
      Image& image = object.AddComponent<Image>(sprite);
      image.SetColor(_settings.color);
      // Decoration: a press goes through to the button beneath.
      image.SetRaycastTarget(false);
      _images.push_back(&image);
    }
  }
  _particles->clear();
  _particles->reserve(_images.size());
  for (Image* image : _images) {
    if (image == nullptr) continue;
    Particle particle;
    particle.image = image;
    particle.transform = &image->GetTransform();
    _particles->push_back(particle);
  }
}

void UiParticleBurst::OnEnable() {
  *_update = Runtime::Current().GetScheduler().EveryUpdate().Subscribe(
      [this] { Step(Runtime::Current().GetTime().DeltaTime()); });
}

void UiParticleBurst::OnDisable() {
  _update->Dispose();
  // Stop zeroes the alive count, so a burst enabled again stays still until the next Play.
  Stop();
}

// Unlike Stop, this drops the pointers without touching the images.
void UiParticleBurst::OnDestroy() {
  _update->Dispose();
  _particles->clear();
  _images.clear();
  _aliveCount = 0;
}

// Only _images is remapped. The particles hold pointers taken from it in MakePool, so the remap
// has to come before Awake.
void UiParticleBurst::RemapReferences(const ObjectRemap& remap) {
  for (Image*& image : _images) remap.Remap(image);
}

void UiParticleBurst::Play() {
  ++_playCount;
  constexpr float DegreesToRadians = 3.14159265358979f / 180.f;
  Random& random = *_random;
  _aliveCount = 0;
  for (Particle& particle : *_particles) {
    // 90 degrees is straight up; a spread of 150 gives angles from 15 to 165.
    const float angle = (90.f + random.Range(-0.5f, 0.5f) * _settings.spreadDegrees) * DegreesToRadians;
    const float speed = random.Range(_settings.minSpeed, _settings.maxSpeed);
    particle.position = glm::vec2(0.f);
    particle.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
    particle.rotationDegrees = random.Range(0.f, 360.f);
    particle.spinDegrees = random.Range(-_settings.maxSpinDegrees, _settings.maxSpinDegrees);
    particle.age = 0.f;
    particle.life = _settings.lifetime * random.Range(0.75f, 1.f);
    particle.alive = particle.life > 0.f;
    if (!particle.alive) continue;
    ++_aliveCount;
    // The pose is written before the object is shown, otherwise it could appear where its last
    // flight ended.
    Apply(particle);
    particle.image->GetGameObject().SetActive(true);
  }
}

void UiParticleBurst::Stop() {
  for (Particle& particle : *_particles) {
    if (!particle.alive) continue;
    particle.alive = false;
    particle.image->GetGameObject().SetActive(false);
  }
  _aliveCount = 0;
}

void UiParticleBurst::Step(float deltaSeconds) {
  if (_aliveCount == 0) return;
  for (Particle& particle : *_particles) {
    if (!particle.alive) continue;
    particle.age += deltaSeconds;
    // Checked before moving, so a particle whose time is up is hidden without another pose.
    if (particle.age >= particle.life) {
      particle.alive = false;
      --_aliveCount;
      particle.image->GetGameObject().SetActive(false);
      continue;
    }
    // Velocity changes first and the new value moves the particle: 1000 upward with gravity 2200
    // over 0.1 s becomes 780, a step of 78.
    particle.velocity.y -= _settings.gravity * deltaSeconds;
    particle.position += particle.velocity * deltaSeconds;
    particle.rotationDegrees += particle.spinDegrees * deltaSeconds;
    Apply(particle);
  }
}

void UiParticleBurst::Apply(Particle& particle) const {
  constexpr float DegreesToRadians = 3.14159265358979f / 180.f;
  const float t = particle.life > 0.f ? std::clamp(particle.age / particle.life, 0.f, 1.f) : 1.f;
  // Linear over the life: from 1 to 0.35, halfway gives 0.675.
  const float scale = _settings.startScale + (_settings.endScale - _settings.startScale) * t;
  const float fadeSpan = 1.f - _settings.fadeStart;
  // With fadeStart 0.55, t = 0.775 gives 1 - 0.225 / 0.45 = 0.5. A fadeStart of 1 leaves no span,
  // so the particle never fades and nothing is divided by zero.
  const float fade = t <= _settings.fadeStart || fadeSpan <= 0.f ? 1.f : 1.f - (t - _settings.fadeStart) / fadeSpan;
  particle.transform->SetLocalPosition(glm::vec3(particle.position, 0.f));
  particle.transform->SetLocalRotation(
      glm::angleAxis(particle.rotationDegrees * DegreesToRadians, glm::vec3(0.f, 0.f, 1.f)));
  particle.transform->SetLocalScale(glm::vec3(scale));
  particle.image->SetAlpha(_settings.color.a * std::clamp(fade, 0.f, 1.f));
}

// Works on a copy of the settings and hands it over whole at the end.
void UiParticleBurst::ReadSceneFields(const SceneReader& reader, UiParticleBurst& burst) {
  Settings settings = burst.GetSettings();
  settings.count = reader.GetInt("count", settings.count);
  if (settings.count < 0 || settings.count > 512) reader.Fail("count", "must be 0 to 512");
  settings.lifetime = reader.GetFloat("lifetime", settings.lifetime);
  if (!(settings.lifetime > 0.f)) reader.Fail("lifetime", "must be greater than 0");
  settings.minSpeed = reader.GetFloat("minSpeed", settings.minSpeed);
  settings.maxSpeed = reader.GetFloat("maxSpeed", settings.maxSpeed);
  // Compares the final pair, so a file that sets only minSpeed to 1500 fails against the default
  // maxSpeed of 1400. Equal speeds are allowed.
  if (!(settings.maxSpeed >= settings.minSpeed)) reader.Fail("maxSpeed", "must not be below minSpeed");
  settings.gravity = reader.GetFloat("gravity", settings.gravity);
  settings.spreadDegrees = reader.GetFloat("spread", settings.spreadDegrees);
  settings.maxSpinDegrees = reader.GetFloat("spin", settings.maxSpinDegrees);
  settings.size = reader.GetFloat("size", settings.size);
  if (!(settings.size > 0.f)) reader.Fail("size", "must be greater than 0");
  settings.startScale = reader.GetFloat("startScale", settings.startScale);
  settings.endScale = reader.GetFloat("endScale", settings.endScale);
  settings.fadeStart = reader.GetFloat("fadeStart", settings.fadeStart);
  if (!(settings.fadeStart >= 0.f && settings.fadeStart <= 1.f)) reader.Fail("fadeStart", "must be between 0 and 1");
  settings.color = reader.GetColor("color", settings.color);
  // A list in the file replaces the default sprites rather than adding to them.
  if (reader.Has("sprites")) settings.sprites = reader.GetStrings("sprites");
  burst.SetSettings(std::move(settings));
}

}  // namespace engine::ui
