/*
 * Carries out the visible changes of a building: its material, its bounce, its confetti and its
 * slot machine. Awake gathers the model's renderers once, and ChangeBuildingMaterial works from
 * that list, so it changes nothing before Awake and misses renderers added later. The two scale
 * animations first kill the tween already running on their transform, then set a known starting
 * scale.
 */
#include "game/building/building_view.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tweens.h"
#include "game/building/building_interaction_area_view.h"

namespace Game::Building {

void BuildingView::Awake() {
  // Emptied first so that a repeated Awake does not list a renderer twice.
  _modelMeshRenderers->clear();
  if (model != nullptr) model->GetComponentsInChildren(*_modelMeshRenderers, true);
}

void BuildingView::ChangeBuildingMaterial(bool isPurchased) {
  const engine::Material& material = isPurchased ? purchasedBuildingMaterial : nonPurchasedBuildingMaterial;
  for (engine::MeshRenderer* renderer : *_modelMeshRenderers) renderer->SetMaterial(material);
}

void BuildingView::PlayBuildingScaleAnimation() {
  if (scalableObjects == nullptr) return;
  engine::Transform& bouncing = *scalableObjects;
  engine::Tweens::Kill(&bouncing);
  // Back to rest size, so a bounce cut off at 1.1, say, does not begin the next one from there.
  // The scale then goes 1 to 1.2 to 1, 0.2 s in all.
  bouncing.SetLocalScale(glm::vec3(1.f));
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(bouncing, BounceScale, BuildingScaleAnimationDuration))
      .Append(engine::Tweens::Scale(bouncing, 1.f, BuildingScaleAnimationDuration))
      .SetTarget(&bouncing)
      .SetLink(bouncing.GetGameObject());
}

void BuildingView::PlayPurchaseConfettiVfx() {
  if (purchaseConfetti != nullptr) purchaseConfetti->Play();
}

void BuildingView::SetActiveSlotMachine(bool active) {
  if (slotMachine != nullptr) slotMachine->SetActive(active);
}

void BuildingView::ActivateSlotMachineWithScale(std::function<void()> callback) {
  if (slotMachine == nullptr) {
    // With nothing to grow, the callback runs at once, before this method returns; otherwise it
    // waits for the tween's end.
    if (callback) callback();
    return;
  }
  slotMachine->SetActive(true);
  engine::Transform& machine = slotMachine->GetTransform();
  engine::Tweens::Kill(&machine);
  machine.SetLocalScale(glm::vec3(0.f));
  engine::Tweens::Scale(machine, 1.f, SlotMachineScaleDuration).OnComplete(std::move(callback));
}

// Falls back step by step: the child named "Arrow", then the machine, then the building itself.
glm::vec3 BuildingView::GetSlotMachineArrowPosition() const {
  if (slotMachine == nullptr) return GetTransform().Position();
  const engine::Transform* arrow = slotMachine->GetTransform().Find("Arrow");
  return arrow != nullptr ? arrow->Position() : slotMachine->GetTransform().Position();
}

void BuildingView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::Building
