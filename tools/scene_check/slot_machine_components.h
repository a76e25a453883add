#pragma once

#include <map>
#include <string>

#include "json_builders.h"

namespace scene_gen {

// The game components of the slot machine prefab: the machine's view (its area, tokens root and arrow)
// and the arrow's animated view on the machine's arrow.
void AddSlotMachineComponents(std::map<std::string, Json>& prefabs);

}  // namespace scene_gen
