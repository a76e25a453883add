/*
 * Ties the type names written in scene files to the view classes of the town world, so that a
 * scene can ask for a view by its string. Seven views are registered by type and name alone.
 * BuildingView also brings a reader function, which fills its two materials from the scene.
 */
#include "game/world_components.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene_reader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_label.h"
#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/dollar/dollar_view.h"
#include "game/floating_dollars/floating_dollar_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/mini_helper/mini_helper_view.h"
#include "game/token/token_view.h"

namespace Game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  // The string is separate from the class name: renaming the class leaves scenes working, while
  // changing the string breaks scenes that use the old one.
  registry.Register<Token::TokenView>("TokenView");
  registry.Register<Dollar::DollarView>("DollarView");
  registry.Register<FloatingDollars::FloatingDollarView>("FloatingDollarView");
  registry.Register<MiniHelper::MiniHelperView>("MiniHelperView");
  registry.Register<InteractionArea::PurchasingInteractionAreaView>("PurchasingInteractionAreaView");
  registry.Register<InteractionArea::DelayedInteractionAreaView>("DelayedInteractionAreaView");
  registry.Register<Building::BuildingInteractionAreaView>("BuildingInteractionAreaView");
  // The materials are nested objects, which a field table does not read.
  registry.Register<Building::BuildingView>("BuildingView", [](const engine::SceneReader& reader, Building::BuildingView& view) {
    // The scene key is shorter than the member: "purchasedMaterial" lands in
    // purchasedBuildingMaterial, so rename them separately.
    view.purchasedBuildingMaterial = engine::ReadMaterial(reader, "purchasedMaterial", view.purchasedBuildingMaterial);
    view.nonPurchasedBuildingMaterial =
        engine::ReadMaterial(reader, "nonPurchasedMaterial", view.nonPurchasedBuildingMaterial);
  });
}

}  // namespace Game
