#pragma once

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/reactive/observable.h"

namespace engine {
class MeshRenderer;
class ObjectRemap;
class Scheduler;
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

  // The character coming and going; one that already stands in the area when a listener comes counts
  // as coming (EntriesOf, at the scheduler's next step). Empty without a trigger volume.
  engine::Observable<> CharacterEntered(engine::Scheduler& scheduler) const;
  engine::Observable<> CharacterExited() const;

  // Stops any fill animation, then fills to 1 over `duration`, linearly.
  void PlayTimerFillAnimation(float duration);
  // Stops any fill animation and empties the fill.
  void StopTimerFillAnimation();
  float FillAmount() const;

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("timerFill", &DelayedInteractionAreaView::timerFill)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;
};

}  // namespace Game::InteractionArea
