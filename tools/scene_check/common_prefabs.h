#pragma once

#include <map>
#include <string>

#include "json_builders.h"

namespace scene_gen {

// Distances of the building prefab, which the town layout and its checks rely on.
struct BuildingPrefabLayout {
  static constexpr float AreaSize = 3.f;            // the ground area's trigger box, square
  static constexpr float AreaHeight = 2.f;
  static constexpr float ModelGap = 0.5f;           // between the area's back edge and the model's front
  // The slot machine stands beside the area at its back, against the model's front, turned to face away
  // from the area along the row: its own area then lies behind the line a walker takes from one
  // building's area to the next and off the street, so walking to collect never opens its popup. Between
  // the machine and the area a gap narrower than the character, so no walker slides in and is held there.
  static constexpr float SlotMachineX = 2.3f;
  static constexpr float SlotMachineZ = -(AreaSize * 0.5f);
  static constexpr float SlotMachineYaw = 90.f;     // its front (+z) along the building's +x
  static constexpr float SlotAreaSize = 1.6f;
  static constexpr float TokenSize = 0.5f;          // token template width and depth
};

// The colour of the character's body: a saturated orange (hue 21°) worn by nothing else in the towns, so
// the character stands out, and the screenshot check (tokentown-screenshot-check) can find it.
inline constexpr const char* CharacterMarkerColor = "#ff5a00";

// Every prefab shared by the towns, by prefab name (the file name under assets/prefabs without .json).
std::map<std::string, Json> CommonPrefabs();

}  // namespace scene_gen
