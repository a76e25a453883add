#pragma once

#include <glm/vec3.hpp>

#include "engine/core/field_table.h"
#include "game/character/movable_person.h"

namespace engine {
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Game::MiniHelper {

// The mini helper in the scene: a walking body like the character's, with an anchor in its hands where
// the dollar bundles it carries are stacked. The animator's bool "IsWithMoney" lifts its arms.
class MiniHelperView final : public engine::ComponentOf<MiniHelperView, Character::MovablePerson> {
 public:
  // The animator id of "IsWithMoney".
  static int IsWithMoney();

  // Set in the scene.
  engine::Transform* dollarsStartPosition = nullptr;

  // The anchor in the hands; the helper's own transform when the scene set none.
  engine::Transform& DollarsStartPosition() const;
  void SetIsWithMoney(bool isWithMoney);

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple_cat(Character::MovablePerson::Fields(),
                          std::tuple{engine::Field("dollarsStartPosition", &MiniHelperView::dollarsStartPosition)});
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;
};

}  // namespace Game::MiniHelper
