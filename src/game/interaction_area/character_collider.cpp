/*
 * Tells the player character's body from other bodies by looking for a CharacterView on the
 * collider's game object; a null collider gives false.
 */
#include "game/interaction_area/character_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/character/character_view.h"

namespace Game::InteractionArea {

bool IsCharacterCollider(const engine::Collider* collider) {
  return collider != nullptr && collider->GetGameObject().GetComponent<Character::CharacterView>() != nullptr;
}

}  // namespace Game::InteractionArea
