/*
 * Registers the district view with the scene loader's component registry, together with a reader
 * that fills in its district type. The lambda runs on a view that already exists and writes only
 * that one field.
 */
#include "game/district/district_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_reader.h"
#include "game/building/building_view.h"
#include "game/district/district_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"

namespace Game::District {

void RegisterDistrictComponents(engine::ComponentRegistry& registry) {
  // The district type is an enumeration, read by name; the references are in the view's field table.
  registry.Register<DistrictView>("DistrictView", [](const engine::SceneReader& reader, DistrictView& view) {
    using Data::Types::DistrictType;
    // The view's own value goes in as the fallback, which is District1 on a newly made view.
    view.districtType = reader.GetEnum("districtType",
                                       {{"District1", DistrictType::District1},
                                        {"District2", DistrictType::District2},
                                        {"District3", DistrictType::District3}},
                                       view.districtType);
  });
}

}  // namespace Game::District
