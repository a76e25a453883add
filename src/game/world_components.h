#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// Makes the town world's views placeable in scene files:
//   "TokenView", "DollarView"          no fields (each measures the BoxCollider on its object);
//   "FloatingDollarView"               no fields;
//   "MiniHelperView"                   animator, dollarsStartPosition (references);
//   "PurchasingInteractionAreaView"    dollarsText (a WorldLabel), dollarsRoot (references);
//   "DelayedInteractionAreaView"       timerFill (a MeshRenderer; reference);
//   "BuildingInteractionAreaView"      dollarsText, dollarsRoot, purchaseInfo, tokensProductivity,
//                                      tokensProductivityText (a WorldLabel), tokensRoot, borderImage
//                                      (a MeshRenderer) (references), tokensBorderColor (colour);
//   "BuildingView"                     id (int), model, interactionAreaView, purchaseConfetti, slotMachine,
//                                      scalableObjects (references), purchasedMaterial,
//                                      nonPurchasedMaterial (materials).
// The areas need a trigger "BoxCollider" on the same object.
void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace Game
