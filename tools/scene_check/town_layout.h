#pragma once

#include <string>
#include <vector>

#include "building_models.h"
#include "json_builders.h"

namespace scene_gen {

// Where things of a town are, for writing its scene and for checking it.
struct TownScene {
  std::string sceneName;  // "Town1GameScene"
  Json scene;             // {"objects": [...]}
};

TownScene Town1Scene(const std::vector<BuildingModel>& models);
TownScene Town2Scene(const std::vector<BuildingModel>& models);
// The empty boot scene.
Json BootScene();

}  // namespace scene_gen
