#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "game/town/light_intensity_fade.h"

namespace engine {
class Collider;
class Light;
class ObjectRemap;
class Scheduler;
class Time;
class Transform;
}  // namespace engine

namespace Game::Character {
class CharacterPresenter;
}

namespace Game::Town {

// A trigger volume laid across a town's road: the side of greater z is day, the other night. When the
// player character walks out of it, the town's main light fades to the brightness of the side it left
// on; when the town starts, the light is set at once for where the character stands. Needs a trigger
// BoxCollider on its object; a town may have none, and then its light never changes.
class NightController final : public engine::ComponentOf<NightController> {
 public:
  static constexpr float DayIntensity = 0.9f;
  static constexpr float NightIntensity = 0.5f;
  static constexpr float LightChangingDuration = 0.6f;  // seconds of a fade

  // Set in the scene: the town's main light.
  engine::Light* generalLight = nullptr;

  NightController() = default;
  // Copies the scene's settings; a copy starts without a character, a trigger or a fade.
  NightController(const NightController& other)
      : engine::ComponentOf<NightController>(other), generalLight(other.generalLight) {}

  // Injection by the town scope. The light is set for the character's side at Start (or here, when
  // the component has started already).
  void Construct(Character::CharacterPresenter& characterPresenter, engine::Scheduler& scheduler,
                 const engine::Time& time);

  bool IsFading() const { return _fade.has_value(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("generalLight", &NightController::generalLight)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  bool IsDay() const;
  void OnTriggerExited(engine::Collider* collider);
  void SetLightIntensity(bool isDay);
  void ChangeLightIntensity(bool isDay);
  void StepFade();
  void StopFade();

  engine::Transform* _transform = nullptr;
  Character::CharacterPresenter* _characterPresenter = nullptr;
  engine::Scheduler* _scheduler = nullptr;
  const engine::Time* _time = nullptr;
  std::optional<LightIntensityFade> _fade;
  engine::NotCopied<engine::Disposable> _lightIntensityChangingFade;
  engine::NotCopied<engine::Disposable> _triggerSubscription;
  bool _started = false;
};

}  // namespace Game::Town
