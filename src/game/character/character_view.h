#pragma once

#include <glm/vec3.hpp>

#include "engine/core/field_table.h"
#include "game/character/movable_person.h"

namespace engine {
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Game::Character {

// The player character in the scene: the walking body, the anchor its carried tokens stack on and the
// point its dollar notes fly from.
class CharacterView final : public engine::ComponentOf<CharacterView, MovablePerson> {
 public:
  // Set in the scene.
  engine::Transform* tokensBackpack = nullptr;
  engine::Transform* dollarsStartPosition = nullptr;

  engine::Transform* TokensBackpack() const { return tokensBackpack; }
  // The anchor's world position; the character's own position when the scene set none.
  glm::vec3 DollarsStartPosition() const;

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple_cat(MovablePerson::Fields(),
                          std::tuple{engine::Field("tokensBackpack", &CharacterView::tokensBackpack),
                                     engine::Field("dollarsStartPosition", &CharacterView::dollarsStartPosition)});
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;
};

}  // namespace Game::Character
