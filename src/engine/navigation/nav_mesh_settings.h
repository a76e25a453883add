#pragma once

#include <glm/vec3.hpp>

namespace engine {

// How a navigation mesh is built and queried. Lengths are in world units unless they say cells.
struct NavMeshSettings {
  // The voxel grid the walkable area is traced on: finer is more exact and slower to build. The mesh
  // lies up to one cell height above the ground it was traced from.
  float cellSize = 0.25f;
  float cellHeight = 0.1f;

  // The walking agent: the mesh keeps `agentRadius` away from obstacles and edges, needs `agentHeight`
  // of headroom, climbs ledges up to `agentMaxClimb` and slopes up to `agentMaxSlopeDegrees`.
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlopeDegrees = 45.f;

  // Islands smaller than regionMinSize² cells are dropped; regions under regionMergeSize² cells merge.
  float regionMinSize = 8.f;
  float regionMergeSize = 20.f;
  float edgeMaxLength = 12.f;
  float edgeMaxError = 1.3f;       // cells
  int maxVertsPerPoly = 6;         // 3 to 6
  float detailSampleDistance = 6.f;   // cells; below 1 the detail mesh follows the polygons only
  float detailSampleMaxError = 1.f;   // cell heights

  // How far from the mesh (half extents of a box) a query's points may lie and still be taken onto it.
  glm::vec3 queryExtents{2.f, 2.f, 2.f};
  int maxSearchNodes = 2048;

  friend bool operator==(const NavMeshSettings&, const NavMeshSettings&) = default;
};

}  // namespace engine
