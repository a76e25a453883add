#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game::District {

// Makes "DistrictView" placeable in scene files. Fields: districtType ("District1" to "District3"),
// buildingViews and upgradesInteractionAreaViews (lists of component references),
// nextRegionUnlockingInteractionArea (a component reference), nextRegionOverlappingObjects (an object
// reference, may be absent).
void RegisterDistrictComponents(engine::ComponentRegistry& registry);

}  // namespace Game::District
