#pragma once

#include <map>
#include <string>

#include "json_builders.h"

namespace scene_gen {

// The game components of the town world on the shared prefabs: the building with its area (labels,
// token and note roots), the purchase and upgrades areas, the slot machine's delayed area, the mini
// helper, the token and the dollar.
void AddWorldComponents(std::map<std::string, Json>& prefabs);

// The same for what a town scene holds itself: the floating dollar template of the overlay.
void AddWorldComponentsToTown(Json& scene);

}  // namespace scene_gen
