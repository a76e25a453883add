#pragma once

namespace engine {
class Collider;
}

namespace Game::InteractionArea {

// Whether the body that set a trigger off is the player character (the mini helper and any other walker
// are not).
bool IsCharacterCollider(const engine::Collider* collider);

}  // namespace Game::InteractionArea
