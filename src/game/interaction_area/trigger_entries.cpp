/*
 * Turns a trigger's one-time entry event into one that late listeners can rely on. Each
 * subscription made through EntriesOf listens to the live event and, if the character is inside at
 * that moment, also books a single notice for the next physics step. CharacterInside answers both
 * when the notice is booked and when it is due.
 */
#include "game/interaction_area/trigger_entries.h"

#include <memory>
#include <utility>

#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "game/character/character_view.h"

namespace Game::InteractionArea {

namespace {

// The late notice for a listener that came while the character stood inside; nothing otherwise.
engine::Disposable TellOfCharacterAlreadyInside(engine::BoxCollider& trigger, engine::Scheduler& scheduler,
                                                engine::Handler<engine::Collider*> handler) {
  if (CharacterInside(trigger) == nullptr) return {};
  // Shared by the listener's handle and the trigger's end, whichever comes first.
  auto notice = std::make_shared<engine::Disposable>();
  engine::BoxCollider* volume = &trigger;
  *notice = scheduler.EveryFixedUpdate().First().Subscribe([volume, handler = std::move(handler)] {
    // Asked again at the step itself, since the character may have left or its body may have been
    // switched off since the subscription.
    if (engine::Collider* character = CharacterInside(*volume)) handler(character);
  });
  // The trigger holds the notice weakly, so a listener that has let go of its handle does not
  // leave it alive until the trigger ends.
  engine::AddTo(engine::Disposable([weak = std::weak_ptr<engine::Disposable>(notice)] {
                  if (auto pending = weak.lock()) pending->Dispose();
                }),
                trigger);
  return engine::Disposable([notice] { notice->Dispose(); });
}

}  // namespace

engine::Collider* CharacterInside(const engine::BoxCollider& trigger) {
  const engine::PhysicsSystem* system = trigger.System();
  // Without a physics system, a valid body id and an active collider there is no volume to test
  // against, which counts as nobody inside.
  if (system == nullptr || !trigger.Id().IsValid() || !trigger.IsActiveAndEnabled()) return nullptr;
  for (Character::CharacterView* character : engine::GameObject::FindObjectsOfType<Character::CharacterView>()) {
    engine::Collider* body = character->GetGameObject().GetComponent<engine::Collider>();
    if (body != nullptr && body->Id().IsValid() && system->World().IsInsideTrigger(trigger.Id(), body->Id())) {
      return body;
    }
  }
  return nullptr;
}

engine::Observable<engine::Collider*> EntriesOf(engine::BoxCollider& trigger, engine::Scheduler& scheduler) {
  engine::BoxCollider* volume = &trigger;
  engine::Scheduler* frames = &scheduler;
  // This body runs once per subscriber, so each listener gets its own check and its own notice.
  return engine::Observable<engine::Collider*>([volume, frames](engine::Handler<engine::Collider*> handler) {
    auto both = std::make_shared<std::pair<engine::Disposable, engine::Disposable>>(
        volume->TriggerEntered().Subscribe(handler), TellOfCharacterAlreadyInside(*volume, *frames, handler));
    return engine::Disposable([both] {
      both->first.Dispose();
      both->second.Dispose();
    });
  });
}

}  // namespace Game::InteractionArea
