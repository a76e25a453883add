/*
 * Switches a building's ground area between its for-sale and producing looks and pops its border.
 * The for-sale border colour is not a scene field: Awake reads it off the border, so Awake has to
 * run before ChangeCurrencyType first paints over it. Any scene reference may be null; the step
 * that needs it is then skipped or falls back.
 */
#include "game/building/building_interaction_area_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_label.h"
#include "engine/tween/tweens.h"

namespace Game::Building {

void BuildingInteractionAreaView::Awake() {
  if (borderImage != nullptr) _dollarsInteractionAreaBorderColor = borderImage->GetColor();
}

engine::Transform& BuildingInteractionAreaView::TokensRoot() const {
  return tokensRoot != nullptr ? *tokensRoot : GetTransform();
}

BuildingInteractionAreaView::Bounds BuildingInteractionAreaView::ColliderBounds() const {
  if (const engine::BoxCollider* box = Trigger()) return {box->Center(), box->Size()};
  // Without a trigger the box has no size. GetTokenLocalPosition then fits one token per layer, so
  // the tokens rise in a single column from the origin.
  return {};
}

void BuildingInteractionAreaView::SetTokensProductivityText(std::string_view text) {
  if (tokensProductivityText != nullptr) tokensProductivityText->SetText(text);
}

void BuildingInteractionAreaView::ChangeCurrencyType(bool token) {
  if (borderImage != nullptr) {
    borderImage->SetColor(token ? tokensInteractionAreaBorderColor : _dollarsInteractionAreaBorderColor);
  }
  if (tokensProductivity != nullptr) tokensProductivity->SetActive(token);
  if (purchaseInfo != nullptr) purchaseInfo->SetActive(!token);
}

void BuildingInteractionAreaView::PlayInteractionAreaScaleAnimation() {
  if (borderImage == nullptr) return;
  engine::Transform& border = borderImage->GetTransform();
  // Ends a pop still under way, which would otherwise fight this one over the same scale.
  engine::Tweens::Kill(&border);
  border.SetLocalScale(glm::vec3(0.f));
  // Scale 0 to 1.05 in 0.19 s, then back to 1 in 0.1 s: 0.29 s in all.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(border, BorderPopScale, BorderPopDuration))
      .Append(engine::Tweens::Scale(border, 1.f, BorderSettleDuration))
      .SetTarget(&border)
      .SetLink(border.GetGameObject());
}

void BuildingInteractionAreaView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::Building
