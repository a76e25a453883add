#pragma once

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {
class MeshRenderer;
class ObjectRemap;
}  // namespace engine

namespace Game::InteractionArea {

// A place on the ground that opens something once the player character has stood in it for a moment
// (a district's upgrades, a slot machine): its trigger volume (a box collider on the same object) tells
// when the character comes and goes, other bodies (the mini helper) are ignored; the timer fill, a quad
// swept from 0 to 1, shows the wait.
class DelayedInteractionAreaView final : public engine::ComponentOf<DelayedInteractionAreaView> {
 public:
  // Set in the scene (may stay unset: then no wait is shown).
  engine::MeshRenderer* timerFill = nullptr;

  engine::Observable<> CharacterEntered() const { return _characterEntered->AsObservable(); }
  engine::Observable<> CharacterExited() const { return _characterExited->AsObservable(); }

  // Stops any fill animation, then fills to 1 over `duration`, linearly.
  void PlayTimerFillAnimation(float duration);
  // Stops any fill animation and empties the fill.
  void StopTimerFillAnimation();
  float FillAmount() const;

  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  engine::NotCopied<engine::Subject<>> _characterEntered;
  engine::NotCopied<engine::Subject<>> _characterExited;
};

}  // namespace Game::InteractionArea
