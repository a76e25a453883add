#pragma once

#include <filesystem>

namespace scene_gen {

// Bakes the navigation meshes of every scene under ASSETS/scenes/ that has a NavMeshSurface into
// OUT/navigation/<scene>.navmeshes: one mesh for each state its sources pass through. Returns the exit
// status: 0, or 1 when a scene fails to load or a mesh to build.
int BakeNavMeshes(const std::filesystem::path& assets, const std::filesystem::path& out);

}  // namespace scene_gen
