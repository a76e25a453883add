#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "data/types/district_type.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"

namespace engine {
class GameObject;
class ObjectRemap;
class Transform;
}  // namespace engine
namespace Game::Building {
class BuildingView;
}
namespace Game::InteractionArea {
class DelayedInteractionAreaView;
class PurchasingInteractionAreaView;
}  // namespace Game::InteractionArea

namespace Game::District {

// One district of a town scene: its buildings, the area where the next region is paid (the next town's,
// in the last district), its upgrades areas and the scenery that covers the next region while it is
// locked (a barrier that blocks walking and the navigation mesh, a fence, clouds).
class DistrictView final : public engine::ComponentOf<DistrictView> {
 public:
  // The scenery sinks and shrinks away over this long before it goes.
  static constexpr float OverlappingObjectsRemovalDuration = 0.6f;
  static constexpr float OverlappingObjectsSinkDepth = 3.f;

  // Set in the scene.
  Data::Types::DistrictType districtType = Data::Types::DistrictType::District1;
  std::vector<Building::BuildingView*> buildingViews;
  InteractionArea::PurchasingInteractionAreaView* nextRegionUnlockingInteractionArea = nullptr;
  std::vector<InteractionArea::DelayedInteractionAreaView*> upgradesInteractionAreaViews;
  // May stay unset: a district with nothing over its next region.
  engine::GameObject* nextRegionOverlappingObjects = nullptr;

  Data::Types::DistrictType DistrictType() const { return districtType; }
  const std::vector<Building::BuildingView*>& BuildingViews() const { return buildingViews; }
  // Throws std::logic_error when the scene left it unset: every district sells what follows it.
  InteractionArea::PurchasingInteractionAreaView& NextRegionUnlocking() const;
  const std::vector<InteractionArea::DelayedInteractionAreaView*>& UpgradesInteractionAreaViews() const {
    return upgradesInteractionAreaViews;
  }

  void SetActive(bool active);
  void SetActiveNextRegionUnlocking(bool active);
  // At once, stopping a removal under way. Nothing without scenery.
  void SetActiveNextRegionOverlappingObjects(bool active);
  // The opening of the region as the player sees it: each piece of the scenery (the fence, every cloud)
  // sinks and shrinks where it stands over OverlappingObjectsRemovalDuration, then the whole goes (and
  // with its barrier the navigation obstacle, so the navigation mesh is rebuilt). Nothing when it is
  // already gone or going, or absent.
  void RemoveNextRegionOverlappingObjects();
  bool IsRemovingNextRegionOverlappingObjects() const { return _removing; }

  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("buildingViews", &DistrictView::buildingViews),
                      engine::Field("nextRegionUnlockingInteractionArea", &DistrictView::nextRegionUnlockingInteractionArea),
                      engine::Field("upgradesInteractionAreaViews", &DistrictView::upgradesInteractionAreaViews),
                      engine::Field("nextRegionOverlappingObjects", &DistrictView::nextRegionOverlappingObjects)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  struct Piece {
    engine::Transform* transform;
    glm::vec3 localPosition;
    glm::vec3 localScale;
  };

  // Stops a removal under way and puts every piece back where and as large as it stood.
  void RestoreOverlappingObjects();
  void RestorePieces();

  engine::NotCopied<std::vector<Piece>> _removedPieces;
  bool _removing = false;
};

}  // namespace Game::District
