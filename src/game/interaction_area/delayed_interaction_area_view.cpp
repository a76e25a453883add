/*
 * Turns the events of the box collider's trigger into character-entered and character-exited
 * signals, and drives the fill quad with a tween. Awake makes the trigger subscriptions, so no
 * signal goes out before it has run, nor at all without a box collider. The view keeps no wait of
 * its own: whoever listens to the signals starts and stops the fill.
 */
#include "game/interaction_area/delayed_interaction_area_view.h"

#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interaction_area/character_collider.h"

namespace Game::InteractionArea {

void DelayedInteractionAreaView::Awake() {
  const engine::BoxCollider* trigger = GetGameObject().GetComponent<engine::BoxCollider>();
  if (trigger == nullptr) return;
  engine::AddTo(trigger->TriggerEntered().Subscribe([this](engine::Collider* const& collider) {
    if (IsCharacterCollider(collider)) _characterEntered->OnNext();
  }),
                *this);
  engine::AddTo(trigger->TriggerExited().Subscribe([this](engine::Collider* const& collider) {
    if (IsCharacterCollider(collider)) _characterExited->OnNext();
  }),
                *this);
}

void DelayedInteractionAreaView::PlayTimerFillAnimation(float duration) {
  // Tweens made here carry this view as their target, so the kill finds the earlier one and two
  // never write the fill at once.
  engine::Tweens::Kill(this);
  if (timerFill == nullptr) return;
  // A local copy, so that the tween's lambdas capture the renderer and not the view.
  engine::MeshRenderer* fill = timerFill;
  engine::Tweens::To<float>([fill] { return fill->FillAmount(); }, [fill](float amount) { fill->SetFillAmount(amount); },
                            1.f, duration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(this)
      .SetLink(GetGameObject());
}

void DelayedInteractionAreaView::StopTimerFillAnimation() {
  // Killed before the fill is emptied, or a running tween could write over the 0.
  engine::Tweens::Kill(this);
  if (timerFill != nullptr) timerFill->SetFillAmount(0.f);
}

float DelayedInteractionAreaView::FillAmount() const { return timerFill != nullptr ? timerFill->FillAmount() : 0.f; }

void DelayedInteractionAreaView::RemapReferences(const engine::ObjectRemap& remap) { remap.Remap(timerFill); }

}  // namespace Game::InteractionArea
