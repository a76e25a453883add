/*
 * Supplies the dollar notes' start point and remaps the view's scene references.
 */
#include "game/character/character_view.h"

#include "engine/animation/animator.h"
#include "engine/core/apply_field_table.h"
#include "engine/core/transform.h"

namespace Game::Character {

glm::vec3 CharacterView::DollarsStartPosition() const {
  return dollarsStartPosition != nullptr ? dollarsStartPosition->Position() : Position();
}

// Works through CharacterView::Fields, which includes the inherited animator, so no base call is
// needed.
void CharacterView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::Character
