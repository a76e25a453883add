/*
 * Ties scene-file component names to the town's view types, so that a scene can put a view on an
 * object and have its fields filled in. Views with nothing to read are registered by name alone;
 * the others also pass a function that receives a scene reader and the view, and copies values
 * across key by key. These functions capture nothing and share no state, so a view's fields depend
 * only on its own reader and what the view held before.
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

namespace {
// Shared by two registrations: passed as it stands for the plain purchasing area, and called first
// by the building area's reader. A key added here is therefore read for both.
void ReadPurchasingArea(const engine::SceneReader& reader, InteractionArea::PurchasingInteractionAreaView& area) {
  reader.GetComponent("dollarsText", area.dollarsText);
  reader.GetTransform("dollarsRoot", area.dollarsRoot);
}
}  // namespace

// The quoted names and keys are the contract with scene files, separate from the C++ names:
// "purchasedMaterial" fills purchasedBuildingMaterial. Renaming a field is harmless to scenes,
// while changing a string means changing the scenes that use it.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  registry.Register<Token::TokenView>("TokenView");
  registry.Register<Dollar::DollarView>("DollarView");
  registry.Register<FloatingDollars::FloatingDollarView>("FloatingDollarView");
  registry.Register<MiniHelper::MiniHelperView>("MiniHelperView", [](const engine::SceneReader& reader,
                                                                     MiniHelper::MiniHelperView& view) {
    reader.GetComponent("animator", view.animator);
    reader.GetTransform("dollarsStartPosition", view.dollarsStartPosition);
  });
  registry.Register<InteractionArea::PurchasingInteractionAreaView>("PurchasingInteractionAreaView",
                                                                    ReadPurchasingArea);
  registry.Register<InteractionArea::DelayedInteractionAreaView>(
      "DelayedInteractionAreaView", [](const engine::SceneReader& reader, InteractionArea::DelayedInteractionAreaView& view) {
        reader.GetComponent("timerFill", view.timerFill);
      });
  registry.Register<Building::BuildingInteractionAreaView>(
      "BuildingInteractionAreaView", [](const engine::SceneReader& reader, Building::BuildingInteractionAreaView& area) {
        // Works because a building area can be passed as a purchasing area; the lines after it
        // read only what a building adds.
        ReadPurchasingArea(reader, area);
        reader.GetObject("purchaseInfo", area.purchaseInfo);
        reader.GetObject("tokensProductivity", area.tokensProductivity);
        reader.GetComponent("tokensProductivityText", area.tokensProductivityText);
        reader.GetTransform("tokensRoot", area.tokensRoot);
        reader.GetComponent("borderImage", area.borderImage);
        // Unlike the reference reads above, this takes the field's present value along with the
        // key and assigns the result back.
        area.tokensInteractionAreaBorderColor = reader.GetColor("tokensBorderColor", area.tokensInteractionAreaBorderColor);
      });
  registry.Register<Building::BuildingView>("BuildingView", [](const engine::SceneReader& reader, Building::BuildingView& view) {
    // The id, like both materials below, goes in with its current value and is overwritten by
    // whatever comes back.
    view.id = reader.GetInt("id", view.id);
    reader.GetObject("model", view.model);
    view.purchasedBuildingMaterial = engine::ReadMaterial(reader, "purchasedMaterial", view.purchasedBuildingMaterial);
    view.nonPurchasedBuildingMaterial =
        engine::ReadMaterial(reader, "nonPurchasedMaterial", view.nonPurchasedBuildingMaterial);
    reader.GetComponent("interactionAreaView", view.interactionAreaView);
    reader.GetComponent("purchaseConfetti", view.purchaseConfetti);
    reader.GetObject("slotMachine", view.slotMachine);
    reader.GetTransform("scalableObjects", view.scalableObjects);
  });
}

}  // namespace Game
