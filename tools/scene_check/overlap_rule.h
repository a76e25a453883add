#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scene_gen {

// Two interaction areas whose rectangles on the ground overlap would both take a player standing in the
// shared part, and a prop standing in an area hides it and blocks the walk into it. Returns one line per
// such pair, naming both: areas are the triggers of the interaction-area views, props the objects under a
// "Decor" group, placed by where they stand.
std::vector<std::string> OverlappingAreasAndProps(const engine::Scene& scene);

}  // namespace scene_gen
