#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Game::Building {

// The ground area of a building: a purchasing area while the building is for sale (price and progress
// shown), the place its tokens wait on once it is bought (production rate shown). The border quad takes
// the producing colour once bought; the colour the scene gives it is the for-sale one.
class BuildingInteractionAreaView final
    : public engine::ComponentOf<BuildingInteractionAreaView, InteractionArea::PurchasingInteractionAreaView> {
 public:
  // The local box of the area's trigger volume.
  struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};
  };

  static constexpr float BorderPopScale = 1.05f;
  static constexpr float BorderPopDuration = 0.19f;
  static constexpr float BorderSettleDuration = 0.1f;

  // Set in the scene.
  engine::GameObject* purchaseInfo = nullptr;
  engine::GameObject* tokensProductivity = nullptr;
  engine::WorldLabel* tokensProductivityText = nullptr;
  engine::Transform* tokensRoot = nullptr;
  engine::MeshRenderer* borderImage = nullptr;
  engine::Color tokensInteractionAreaBorderColor{1.f, 0.84f, 0.3f, 1.f};

  engine::Transform& TokensRoot() const;
  Bounds ColliderBounds() const;

  void SetTokensProductivityText(std::string_view text);
  // The producing look when `token`, else the for-sale look.
  void ChangeCurrencyType(bool token);
  // The border pops up from nothing and settles.
  void PlayInteractionAreaScaleAnimation();

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple_cat(InteractionArea::PurchasingInteractionAreaView::Fields(),
                          std::tuple{engine::Field("purchaseInfo", &BuildingInteractionAreaView::purchaseInfo),
                                     engine::Field("tokensProductivity", &BuildingInteractionAreaView::tokensProductivity),
                                     engine::Field("tokensProductivityText", &BuildingInteractionAreaView::tokensProductivityText),
                                     engine::Field("tokensRoot", &BuildingInteractionAreaView::tokensRoot),
                                     engine::Field("borderImage", &BuildingInteractionAreaView::borderImage),
                                     engine::Field("tokensBorderColor", &BuildingInteractionAreaView::tokensInteractionAreaBorderColor)});
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  engine::Color _dollarsInteractionAreaBorderColor{1.f, 1.f, 1.f, 1.f};
};

}  // namespace Game::Building
