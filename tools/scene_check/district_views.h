#pragma once

#include "json_builders.h"

namespace scene_gen {

// Gives every district object of a town scene ("District1" to "District3") its DistrictView: its
// buildings in id order, its next-region area, its upgrades areas and the scenery over its next region.
void AddDistrictViewsToTown(Json& scene);

}  // namespace scene_gen
