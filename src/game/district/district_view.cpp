#include "game/district/district_view.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/building/building_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"

namespace Game::District {

InteractionArea::PurchasingInteractionAreaView& DistrictView::NextRegionUnlocking() const {
  if (nextRegionUnlockingInteractionArea == nullptr) {
    throw std::logic_error("district " + GetGameObject().Name() + " has no next-region area");
  }
  return *nextRegionUnlockingInteractionArea;
}

void DistrictView::SetActive(bool active) { GetGameObject().SetActive(active); }

void DistrictView::SetActiveNextRegionUnlocking(bool active) { NextRegionUnlocking().GetGameObject().SetActive(active); }

void DistrictView::SetActiveNextRegionOverlappingObjects(bool active) {
  if (nextRegionOverlappingObjects == nullptr) return;
  if (_removing) {
    engine::Tweens::Kill(&nextRegionOverlappingObjects->GetTransform());
    RestoreOverlappingObjects();
  }
  nextRegionOverlappingObjects->SetActive(active);
}

void DistrictView::RemoveNextRegionOverlappingObjects() {
  if (nextRegionOverlappingObjects == nullptr || _removing || !nextRegionOverlappingObjects->ActiveSelf()) return;
  engine::Transform& scenery = nextRegionOverlappingObjects->GetTransform();
  _overlappingLocalPosition = scenery.LocalPosition();
  _overlappingLocalScale = scenery.LocalScale();
  _removing = true;
  const glm::vec3 sunk = _overlappingLocalPosition - glm::vec3(0.f, OverlappingObjectsSinkDepth, 0.f);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::LocalMove(scenery, sunk, OverlappingObjectsRemovalDuration).SetEase(engine::Ease::InQuad))
      .Join(engine::Tweens::Scale(scenery, _overlappingLocalScale * 0.05f, OverlappingObjectsRemovalDuration)
                .SetEase(engine::Ease::InQuad))
      .AppendCallback([this] {
        // Gone first, then put back as it was, hidden: shown again later (a new game), it stands whole.
        nextRegionOverlappingObjects->SetActive(false);
        RestoreOverlappingObjects();
      })
      .SetTarget(&scenery)
      .SetLink(*nextRegionOverlappingObjects);
}

void DistrictView::RestoreOverlappingObjects() {
  _removing = false;
  engine::Transform& scenery = nextRegionOverlappingObjects->GetTransform();
  scenery.SetLocalPosition(_overlappingLocalPosition);
  scenery.SetLocalScale(_overlappingLocalScale);
}

void DistrictView::RemapReferences(const engine::ObjectRemap& remap) {
  for (Building::BuildingView*& building : buildingViews) remap.Remap(building);
  remap.Remap(nextRegionUnlockingInteractionArea);
  for (InteractionArea::DelayedInteractionAreaView*& area : upgradesInteractionAreaViews) remap.Remap(area);
  remap.Remap(nextRegionOverlappingObjects);
}

}  // namespace Game::District
