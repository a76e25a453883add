/*
 * Narrows the trigger volume's enter and exit streams to the player character and animates the
 * fill that shows the wait. The two sides are independent here: whoever listens to the streams
 * starts and stops the fill. The fill tween has the view as its target, so either fill method can
 * end it.
 */
#include "game/interaction_area/delayed_interaction_area_view.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interaction_area/character_collider.h"
#include "game/interaction_area/trigger_entries.h"

namespace Game::InteractionArea {

namespace {

// The character's part of a stream of bodies, without the body.
engine::Observable<> CharacterOnly(engine::Observable<engine::Collider*> bodies) {
  // The source stream is kept inside the new one, and each subscriber gets its own subscription to
  // it. Ending the returned subscription therefore ends the one on the trigger.
  return engine::Observable<>([bodies = std::move(bodies)](engine::Handler<void> handler) {
    return bodies.Subscribe([handler = std::move(handler)](engine::Collider* const& collider) {
      if (IsCharacterCollider(collider)) handler();
    });
  });
}

}  // namespace

engine::Observable<> DelayedInteractionAreaView::CharacterEntered(engine::Scheduler& scheduler) const {
  engine::BoxCollider* trigger = GetGameObject().GetComponent<engine::BoxCollider>();
  return trigger != nullptr ? CharacterOnly(EntriesOf(*trigger, scheduler)) : engine::Observable<>();
}

engine::Observable<> DelayedInteractionAreaView::CharacterExited() const {
  const engine::BoxCollider* trigger = GetGameObject().GetComponent<engine::BoxCollider>();
  return trigger != nullptr ? CharacterOnly(trigger->TriggerExited()) : engine::Observable<>();
}

void DelayedInteractionAreaView::PlayTimerFillAnimation(float duration) {
  engine::Tweens::Kill(this);
  if (timerFill == nullptr) return;
  engine::MeshRenderer* fill = timerFill;
  // Starts from the current fill, not from 0: at 0.4 with a duration of 2, the remaining 0.6 takes
  // the full 2 seconds.
  engine::Tweens::To<float>([fill] { return fill->FillAmount(); }, [fill](float amount) { fill->SetFillAmount(amount); },
                            1.f, duration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(this)
      .SetLink(GetGameObject());
}

void DelayedInteractionAreaView::StopTimerFillAnimation() {
  // The tween goes first, so no later step can refill what is emptied here.
  engine::Tweens::Kill(this);
  if (timerFill != nullptr) timerFill->SetFillAmount(0.f);
}

float DelayedInteractionAreaView::FillAmount() const { return timerFill != nullptr ? timerFill->FillAmount() : 0.f; }

void DelayedInteractionAreaView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::InteractionArea
