#pragma once

#include "json_builders.h"

namespace scene_gen {

// The tutorial's pieces of a town: the arrow template it copies into Pools/TutorialArrows (the bright
// turning arrow, raised over the spot it stands on) and, on UI/TutorialView, the view with its inactive
// template of the bouncing user-interface arrow (the `arrow_down` picture, its tip at the arrow's place).
void AddTutorialToTown(Json& scene);

}  // namespace scene_gen
