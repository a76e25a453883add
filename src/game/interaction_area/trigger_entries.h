#pragma once

#include "engine/reactive/observable.h"

namespace engine {
class BoxCollider;
class Collider;
class Scheduler;
}  // namespace engine

namespace Game::InteractionArea {

// The player character's body when it stands in `trigger` as the last physics step saw it; nullptr when
// it does not, or when the trigger has no body switched on.
engine::Collider* CharacterInside(const engine::BoxCollider& trigger);

// The bodies entering `trigger`, as an area's owner must hear them. A trigger tells of an entry once, at
// the physics step that sees it; whoever starts listening later (a building made a frame after the
// character was put back where the player left it) would never hear of a character already standing
// there, and the area would stay dead until the character walked out and in again. So a listener that
// comes while the character stands inside hears that entry at the scheduler's next physics step, as a
// character walking in is heard, unless the character has left by then. Disposing the subscription
// cancels that notice; so does the trigger's end. Subscribe while the trigger exists (as its owners do,
// at once).
engine::Observable<engine::Collider*> EntriesOf(engine::BoxCollider& trigger, engine::Scheduler& scheduler);

}  // namespace Game::InteractionArea
