#pragma once

#include <string>
#include <vector>

#include "json_builders.h"

namespace scene_gen {

// The look of one building of the balance table: a prefab of primitive parts standing on its footprint
// (origin at the footprint's centre on the ground, front towards +Z, where its area lies).
struct BuildingModel {
  std::string name;  // the balance row's name, also the prefab's file name under buildings/
  V3 footprint;      // width (x), height, depth (z) of the solid block it occupies
  Json prefab;
};

// In the balance table's order: district 1 (3), district 2 (5), district 3 (5).
std::vector<BuildingModel> Town1Models();
std::vector<BuildingModel> Town2Models();

}  // namespace scene_gen
