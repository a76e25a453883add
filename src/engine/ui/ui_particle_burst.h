#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/core/random.h"
#include "engine/reactive/disposable.h"

namespace engine {
class SceneReader;
class Transform;
}  // namespace engine

namespace engine::ui {

class Image;

// A burst of small pictures on the UI layer (confetti of coins and sparkles over a popup): a fixed pool
// of Image children, made once when the burst wakes, thrown out from its centre in an upward cone and
// falling under gravity while they spin, shrink and fade. The UI draw list draws them like any image,
// so the renderer needs nothing of its own. Playing a burst allocates nothing; playing it again while it
// runs starts it over. The throws are drawn from a generator seeded once from the runtime's, so a seeded
// run looks the same every time without the effect shifting the game's own draws.
class UiParticleBurst final : public ComponentOf<UiParticleBurst> {
 public:
  struct Settings {
    int count = 24;              // the pool's size: every burst throws them all
    float lifetime = 1.2f;       // seconds; each particle lives 75 % to 100 % of it
    float minSpeed = 700.f;      // canvas units per second
    float maxSpeed = 1400.f;
    float gravity = 2200.f;      // canvas units per second², downward
    float spreadDegrees = 150.f;  // width of the cone around straight up
    float maxSpinDegrees = 540.f;  // per second, either way
    float size = 64.f;            // a particle's side, canvas units
    float startScale = 1.f;
    float endScale = 0.35f;
    float fadeStart = 0.55f;      // share of its life after which a particle fades out
    Color color{1.f, 1.f, 1.f, 1.f};
    std::vector<std::string> sprites{"glow"};  // dealt out in turn over the pool
  };

  UiParticleBurst() = default;
  // Copies the settings and the pool's images (remapped to the copy's own children).
  UiParticleBurst(const UiParticleBurst& other);

  void Play();
  // Hides every particle at once.
  void Stop();
  bool IsPlaying() const { return _aliveCount > 0; }
  int AliveCount() const { return _aliveCount; }
  int PoolSize() const { return static_cast<int>(_particles->size()); }
  // How many times Play ran (what a test checks for a cue).
  int PlayCount() const { return _playCount; }

  const Settings& GetSettings() const { return _settings; }
  // Takes effect for the pool when the burst wakes; later changes only alter the motion.
  void SetSettings(Settings settings) { _settings = std::move(settings); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectRemap& remap) override;
  // Scene-file fields (all optional): count, lifetime, minSpeed, maxSpeed, gravity, spread, spin, size,
  // startScale, endScale, fadeStart, color, sprites (an array of sprite names).
  static void ReadSceneFields(const SceneReader& reader, UiParticleBurst& burst);

 private:
  struct Particle {
    Image* image = nullptr;
    Transform* transform = nullptr;
    glm::vec2 position{0.f};
    glm::vec2 velocity{0.f};
    float rotationDegrees = 0.f;
    float spinDegrees = 0.f;
    float age = 0.f;
    float life = 0.f;
    bool alive = false;
  };

  void MakePool();
  void Step(float deltaSeconds);
  void Apply(Particle& particle) const;

  Settings _settings;
  std::vector<Image*> _images;  // the pool's pictures, kept for copies
  NotCopied<std::vector<Particle>> _particles;
  NotCopied<Random> _random;
  NotCopied<Disposable> _update;
  int _aliveCount = 0;
  int _playCount = 0;
};

}  // namespace engine::ui
