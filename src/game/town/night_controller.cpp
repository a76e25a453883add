/*
 * Sets a light to its day or night intensity according to which side of this object's z the
 * character stands on. The first value is applied at once, when both Construct and Start have run;
 * later, each exit of the character from the trigger volume starts a fade, stepped on the
 * scheduler's updates. The fade state and its update subscription begin and end together, and
 * StopFade clears both before any new value or fade is set.
 */
#include "game/town/night_controller.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_remap.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "game/character/character_presenter.h"
#include "game/character/character_view.h"

namespace Game::Town {

void NightController::Construct(Character::CharacterPresenter& characterPresenter, engine::Scheduler& scheduler,
                                const engine::Time& time) {
  _characterPresenter = &characterPresenter;
  _scheduler = &scheduler;
  _time = &time;
  // Construct and Start may come in either order; whichever is second sets the first intensity,
  // since IsDay needs the character as well as the transform taken in Awake.
  if (_started) SetLightIntensity(IsDay());
}

void NightController::Awake() {
  _transform = &GetTransform();
  auto* volume = GetGameObject().GetComponent<engine::BoxCollider>();
  if (volume == nullptr || !volume->IsTrigger()) {
    engine::Log::Error("NightController on " + GetGameObject().Name() +
                       " has no trigger BoxCollider: the town's light will not follow day and night");
    return;
  }
  *_triggerSubscription =
      volume->TriggerExited().Subscribe([this](engine::Collider* collider) { OnTriggerExited(collider); });
}

void NightController::Start() {
  _started = true;
  if (_characterPresenter != nullptr) SetLightIntensity(IsDay());
}

void NightController::OnDestroy() {
  // The trigger goes first, so no late exit can start a new fade after the stop.
  _triggerSubscription->Dispose();
  StopFade();
}

void NightController::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

bool NightController::IsDay() const {
  // Strictly greater: with this object at z 10, a character at 12 is in the day and one at exactly
  // 10 is in the night.
  return _characterPresenter->View().Position().z > _transform->Position().z;
}

void NightController::OnTriggerExited(engine::Collider* collider) {
  // Only the player character turns day into night: the helper and anything else pass unnoticed.
  if (collider == nullptr || _characterPresenter == nullptr) return;
  if (collider->GetGameObject().GetComponent<Character::CharacterView>() == nullptr) return;
  // The side is judged on the way out. Stepping in and turning back therefore fades towards the
  // side the character came from, which leaves a settled light unchanged.
  ChangeLightIntensity(IsDay());
}

void NightController::SetLightIntensity(bool isDay) {
  StopFade();
  if (generalLight != nullptr) generalLight->SetIntensity(isDay ? DayIntensity : NightIntensity);
}

void NightController::ChangeLightIntensity(bool isDay) {
  StopFade();
  if (generalLight == nullptr) return;
  engine::Log::Info(isDay ? "The character is back on the day side: the light fades up"
                          : "The character crossed into the night: the light fades down");
  // A new fade starts wherever the light is now, even in the middle of the previous one.
  _fade.emplace(generalLight->Intensity(), isDay ? DayIntensity : NightIntensity, LightChangingDuration);
  *_lightIntensityChangingFade = _scheduler->EveryUpdate().Subscribe([this] { StepFade(); });
}

void NightController::StepFade() {
  if (!_fade) return;
  generalLight->SetIntensity(_fade->Advance(_time->DeltaTime()));
  // The step that reaches the end has already written the exact target, so the subscription can be
  // dropped here, from inside its own callback.
  if (_fade->Finished()) StopFade();
}

void NightController::StopFade() {
  _fade.reset();
  _lightIntensityChangingFade->Dispose();
}

}  // namespace Game::Town
