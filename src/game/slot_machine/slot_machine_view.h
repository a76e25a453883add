#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "data/types/district_type.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace engine {
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Game::Arrow {
class ArrowView;
}
namespace Game::InteractionArea {
class DelayedInteractionAreaView;
}

namespace Game::SlotMachine {

// A building's slot machine in the scene: the delayed area in front of it (standing there opens the
// slot-machine popup), the point inside it where spent tokens fly to, and the arrow that hovers above it
// while the player has tokens to spend. Its district is given by the district that owns the building.
class SlotMachineView final : public engine::ComponentOf<SlotMachineView> {
 public:
  // Set in the scene. The area is required; without a tokens root tokens fly to the machine itself,
  // without an arrow none is shown.
  InteractionArea::DelayedInteractionAreaView* interactionAreaView = nullptr;
  engine::Transform* tokensRoot = nullptr;
  Arrow::ArrowView* arrowView = nullptr;

  Data::Types::DistrictType DistrictType() const { return _districtType; }
  void SetDistrictType(Data::Types::DistrictType districtType) { _districtType = districtType; }
  InteractionArea::DelayedInteractionAreaView* InteractionAreaView() const { return interactionAreaView; }
  engine::Transform& TokensRoot() const;
  // Where the arrow hovers; the machine itself when it has none.
  glm::vec3 ArrowPosition() const;

  // Hiding stops the arrow and puts it away; showing an arrow that is not out yet starts its animation
  // and its scale-in, while one already out carries on undisturbed.
  void SetActiveArrowAnimation(bool active);
  bool IsArrowShown() const;
  // The machine grows from nothing to its full size over `duration`, then `callback` (when given).
  void PlayScaleAnimation(std::function<void()> callback, float duration);

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("interactionAreaView", &SlotMachineView::interactionAreaView),
                      engine::Field("tokensRoot", &SlotMachineView::tokensRoot),
                      engine::Field("arrowView", &SlotMachineView::arrowView)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  Data::Types::DistrictType _districtType = Data::Types::DistrictType::District1;
};

}  // namespace Game::SlotMachine
