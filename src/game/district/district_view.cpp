/*
 * Shows and hides the parts of a district and plays the removal of the scenery over its next
 * region. A removal records how each child of the scenery stands, tweens the children down, and
 * ends in a delayed call that puts them back and hides the whole. The flag _removing spans that
 * time, so a second removal is ignored and a direct show or hide cancels the first.
 */
#include "game/district/district_view.h"

#include <stdexcept>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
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
  // Without this the pending delayed call would still fire and hide scenery that was just shown.
  if (_removing) RestoreOverlappingObjects();
  nextRegionOverlappingObjects->SetActive(active);
}

void DistrictView::RemoveNextRegionOverlappingObjects() {
  // Starting again during a removal would record half-sunk pieces as their original state.
  if (nextRegionOverlappingObjects == nullptr || _removing || !nextRegionOverlappingObjects->ActiveSelf()) return;
  _removing = true;
  engine::Transform& scenery = nextRegionOverlappingObjects->GetTransform();
  std::vector<Piece>& pieces = *_removedPieces;
  pieces.clear();
  for (int i = 0; i < scenery.ChildCount(); ++i) {
    engine::Transform& piece = scenery.GetChild(i);
    pieces.push_back(Piece{&piece, piece.LocalPosition(), piece.LocalScale()});
    // Measured in the scenery's local space: a piece at height 1 ends at -2.
    const glm::vec3 sunk = piece.LocalPosition() - glm::vec3(0.f, OverlappingObjectsSinkDepth, 0.f);
    engine::Tweens::LocalMove(piece, sunk, OverlappingObjectsRemovalDuration).SetEase(engine::Ease::InQuad);
    engine::Tweens::Scale(piece, piece.LocalScale() * 0.05f, OverlappingObjectsRemovalDuration)
        .SetEase(engine::Ease::InQuad);
  }
  // Having this view as its target lets RestoreOverlappingObjects cancel the call by killing the
  // view's tweens.
  engine::Tweens::DelayedCall(OverlappingObjectsRemovalDuration,
                              [this] {
                                // Put back whole while hidden: shown again later (a new game), it stands.
                                RestorePieces();
                                nextRegionOverlappingObjects->SetActive(false);
                              })
      .SetTarget(this)
      .SetLink(*nextRegionOverlappingObjects);
}

void DistrictView::RestoreOverlappingObjects() {
  engine::Tweens::Kill(this);
  RestorePieces();
}

void DistrictView::RestorePieces() {
  _removing = false;
  // The pieces' own tweens may not have had their last step yet.
  for (const Piece& piece : *_removedPieces) {
    // Killed before the values are written back, or a remaining step would overwrite them.
    engine::Tweens::Kill(piece.transform);
    piece.transform->SetLocalPosition(piece.localPosition);
    piece.transform->SetLocalScale(piece.localScale);
  }
  _removedPieces->clear();
}

void DistrictView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::District
