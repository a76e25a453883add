/*
 * Supplies the point dollar notes start from and remaps the view's scene references.
 */
#include "game/character/character_view.h"

#include "engine/core/object_remap.h"
#include "engine/core/transform.h"

namespace Game::Character {

glm::vec3 CharacterView::DollarsStartPosition() const {
  return dollarsStartPosition != nullptr ? dollarsStartPosition->Position() : Position();
}

void CharacterView::RemapReferences(const engine::ObjectRemap& remap) {
  // The base remaps the animator; without this call that reference would be missed.
  MovablePerson::RemapReferences(remap);
  remap.Remap(tokensBackpack);
  remap.Remap(dollarsStartPosition);
}

}  // namespace Game::Character
