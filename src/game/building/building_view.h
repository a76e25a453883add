#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ObjectRemap;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace Game::Building {

class BuildingInteractionAreaView;

// A building in the scene: its model with the two looks (bought, for sale), its ground area, its slot
// machine (shown only while bought), the confetti of its purchase and the part that bounces then.
class BuildingView final : public engine::ComponentOf<BuildingView> {
 public:
  static constexpr float BuildingScaleAnimationDuration = 0.1f;
  static constexpr float BounceScale = 1.2f;
  static constexpr float SlotMachineScaleDuration = 0.2f;

  // Set in the scene.
  int id = 0;
  engine::GameObject* model = nullptr;
  engine::Material purchasedBuildingMaterial;
  engine::Material nonPurchasedBuildingMaterial;
  BuildingInteractionAreaView* interactionAreaView = nullptr;
  engine::ParticleEffect* purchaseConfetti = nullptr;
  engine::GameObject* slotMachine = nullptr;
  engine::Transform* scalableObjects = nullptr;

  int Id() const { return id; }
  BuildingInteractionAreaView* InteractionAreaView() const { return interactionAreaView; }
  engine::GameObject* SlotMachineView() const { return slotMachine; }

  // Every renderer of the model takes the bought look when `isPurchased`, else the for-sale look.
  void ChangeBuildingMaterial(bool isPurchased);
  // The bouncing part swells to BounceScale and back, BuildingScaleAnimationDuration each way.
  void PlayBuildingScaleAnimation();
  void PlayPurchaseConfettiVfx();
  void SetActiveSlotMachine(bool active);
  // Shows the slot machine growing from nothing in SlotMachineScaleDuration, then `callback`.
  void ActivateSlotMachineWithScale(std::function<void()> callback);
  // Where the slot machine's pointing arrow hovers (the machine itself when it has none).
  glm::vec3 GetSlotMachineArrowPosition() const;

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("id", &BuildingView::id),
                      engine::Field("model", &BuildingView::model),
                      engine::Field("interactionAreaView", &BuildingView::interactionAreaView),
                      engine::Field("purchaseConfetti", &BuildingView::purchaseConfetti),
                      engine::Field("slotMachine", &BuildingView::slotMachine),
                      engine::Field("scalableObjects", &BuildingView::scalableObjects)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  engine::NotCopied<std::vector<engine::MeshRenderer*>> _modelMeshRenderers;
};

}  // namespace Game::Building
