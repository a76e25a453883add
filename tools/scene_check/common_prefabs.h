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
  static constexpr float SlotMachineX = 2.7f;       // the slot machine stands beside the area
  // Its back (the solid box is 1 deep) against the model's front: a gap there narrower than the
  // character would let a walker slide in and be held between the two solids.
  static constexpr float SlotMachineZ = -(AreaSize * 0.5f + ModelGap) + 0.5f;
  static constexpr float SlotAreaSize = 1.6f;
  static constexpr float TokenSize = 0.5f;          // token template width and depth
};

// The colour of the character's body: a saturated orange (hue 21°) worn by nothing else in the towns, so
// the character stands out, and the screenshot check (tokentown-screenshot-check) can find it.
inline constexpr const char* CharacterMarkerColor = "#ff5a00";

// Every prefab shared by the towns, by prefab name (the file name under assets/prefabs without .json).
std::map<std::string, Json> CommonPrefabs();

}  // namespace scene_gen
