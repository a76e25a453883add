#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scene_gen {

// The ways a player walks to collect: from the street into each building's area, and along a row from
// one building's area to its neighbour's. A slot machine's area on one of them opens the popup to a
// player who only meant to pass; each machine's trigger, widened by the character's radius, must stay
// off all of them. Returns one line per machine area that lies on a way, naming both.
std::vector<std::string> MachineAreasOnCollectionPaths(const engine::Scene& scene);

}  // namespace scene_gen
