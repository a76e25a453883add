#pragma once

#include "json_builders.h"

namespace scene_gen {

// The double-tokens booster pickup: a big glowing token marked "x2" on both faces, spinning and bobbing
// over a glowing disc on the ground, with the trigger box the character steps into and its view.
Json X2TokensBoosterPrefab();

}  // namespace scene_gen
