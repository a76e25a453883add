/*
 * Wraps a single-tile Detour mesh for path, raycast and nearest-point queries. Build gets a packed
 * tile from the shared cache or the builder, Load is handed one, and both pass it to Adopt, which
 * sets up the mesh and its query object. The queries first bring their start onto the mesh with
 * Detour::Nearest, then run Detour on the polygon found. They are const but write to scratch
 * buffers in the Detour struct, so two must not run at once on the same mesh.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourStatus.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_build_cache.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"

namespace engine {

namespace {

// The queries turn away NaN and infinite points with this before Detour sees them.
bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One cache for all NavMesh objects, made on first use.
NavMeshBuildCache& BuildCache() {
  static NavMeshBuildCache cache;
  return cache;
}

// The packed mesh of the input: kept from an earlier build of the very same input, or built now.
NavMeshBuilder::Result BuildData(const NavMeshInput& input, const NavMeshSettings& settings, NavMeshData& data) {
  if (const std::optional<int> polygons = BuildCache().Find(input, settings, data)) {
    return NavMeshBuilder::Result{true, {}, *polygons};
  }
  NavMeshBuilder::Result result = NavMeshBuilder::Build(input, settings, data);
  // Failed builds are not kept, so the same input is tried again next time. Storing comes before
  // Adopt, while `data` still holds the tile.
  if (result.ok) BuildCache().Store(input, settings, data, result.polygons);
  return result;
}

}  // namespace

// Detour's objects come from its own allocator, hence the deleters instead of plain delete.
struct NavMesh::Detour {
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh{dtAllocNavMesh()};
  // Declared after the mesh so that it is destroyed first, as it points to the mesh.
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query{dtAllocNavMeshQuery()};
  dtQueryFilter filter;  // every area, every flag, no costs
  // Half sizes of the search box around a query point, copied from the settings by Adopt.
  float extents[3] = {0.f, 0.f, 0.f};
  // Scratch space of the queries, kept so that a query per frame allocates nothing.
  std::array<dtPolyRef, MaxPathPolygons> polygons{};
  // Three floats, x, y and z, for each corner.
  std::array<float, MaxPathPolygons * 3> corners{};

  // The polygon under or nearest to `point` within `halfExtents`, and the point on it.
  bool Nearest(glm::vec3 point, const float* halfExtents, dtPolyRef& polygon, float* nearest) const {
    const float center[3] = {point.x, point.y, point.z};
    polygon = 0;
    const dtStatus status = query->findNearestPoly(center, halfExtents, &filter, &polygon, nearest);
    // Detour reports success even when the box holds no polygon, so the reference must be checked
    // as well; on false, `nearest` is not to be used.
    return dtStatusSucceed(status) && polygon != 0;
  }
};

// These are defaulted here because the unique_ptr needs the complete Detour type to delete it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::Build(const NavMeshInput& input, const NavMeshSettings& settings) {
  NavMeshData data;
  const NavMeshBuilder::Result result = BuildData(input, settings, data);
  if (!result.ok) {
    Log::Error("NavMesh build failed: " + result.error);
    return false;
  }
  if (const char* problem = Adopt(data, result.polygons, settings)) {
    Log::Error(std::string("NavMesh build failed: ") + problem);
    return false;
  }
  // Also logged when the tile came from the cache.
  Log::Info("NavMesh built: " + std::to_string(result.polygons) + " polygons from " +
            std::to_string(input.TriangleCount()) + " triangles");
  return true;
}

bool NavMesh::Load(NavMeshData& data, int polygons, const NavMeshSettings& settings) {
  if (const char* problem = Adopt(data, polygons, settings)) {
    Log::Warning(std::string("NavMesh load failed: ") + problem);
    return false;
  }
  return true;
}

// Everything is set up in a local Detour and moved into the members last, so an early return
// leaves the previous mesh, settings and count as they were.
const char* NavMesh::Adopt(NavMeshData& data, int polygons, const NavMeshSettings& settings) {
  auto detour = std::make_unique<Detour>();
  if (!detour->mesh || !detour->query) return "out of memory for the mesh";
  // DT_TILE_FREE_DATA makes the mesh free the tile with Detour's allocator, so the bytes must have
  // come from dtAlloc.
  if (dtStatusFailed(detour->mesh->init(data.Data(), data.Size(), DT_TILE_FREE_DATA))) {
    return "Detour refused the mesh data";
  }
  // Done only once init has succeeded; without it both `data` and the mesh would free the same
  // block.
  data.Release();  // the mesh frees it now
  // This limits how far a path search can spread. One that runs out of nodes still returns its
  // best route so far, which FindPath reports as Partial.
  if (dtStatusFailed(detour->query->init(detour->mesh.get(), settings.maxSearchNodes))) {
    return "out of memory for the search nodes";
  }
  detour->extents[0] = settings.queryExtents.x;
  detour->extents[1] = settings.queryExtents.y;
  detour->extents[2] = settings.queryExtents.z;
  _detour = std::move(detour);
  _settings = settings;
  _polygonCount = polygons;
  return nullptr;
}

// The settings keep their last values.
void NavMesh::Clear() {
  _detour.reset();
  _polygonCount = 0;
}

// Works in two stages: Detour finds the chain of polygons from start to goal, then pulls a
// straight-segment path through it. `corners` stays empty whenever the result is None.
NavPathStatus NavMesh::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!_detour || !IsFinite(from) || !IsFinite(to)) return NavPathStatus::None;
  Detour& detour = *_detour;
  dtPolyRef start = 0;
  dtPolyRef goal = 0;
  float startPoint[3];
  float goalPoint[3];
  if (!detour.Nearest(from, detour.extents, start, startPoint) || !detour.Nearest(to, detour.extents, goal, goalPoint)) {
    return NavPathStatus::None;
  }
  int polygonCount = 0;
  const dtStatus status = detour.query->findPath(start, goal, startPoint, goalPoint, &detour.filter,
                                                 detour.polygons.data(), &polygonCount, MaxPathPolygons);
  if (dtStatusFailed(status) || polygonCount == 0) return NavPathStatus::None;

  // Detour ends the chain at the goal's polygon only when it got there. A route of more than
  // MaxPathPolygons polygons is cut short and so counts as partial too.
  const bool partial = detour.polygons[static_cast<std::size_t>(polygonCount - 1)] != goal;
  if (partial) {
    // Aim at the reachable point nearest to the goal instead.
    float closest[3];
    if (dtStatusSucceed(detour.query->closestPointOnPoly(detour.polygons[static_cast<std::size_t>(polygonCount - 1)],
                                                         goalPoint, closest, nullptr))) {
      dtVcopy(goalPoint, closest);
    }
  }
  int cornerCount = 0;
  // The status is not looked at: if no corner comes out, the empty check below returns None.
  detour.query->findStraightPath(startPoint, goalPoint, detour.polygons.data(), polygonCount, detour.corners.data(),
                                 nullptr, nullptr, &cornerCount, MaxPathPolygons);
  for (int i = 0; i < cornerCount; ++i) {
    const float* corner = &detour.corners[static_cast<std::size_t>(i) * 3];
    corners.emplace_back(corner[0], corner[1], corner[2]);
  }
  if (corners.empty()) return NavPathStatus::None;
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// The start is moved onto the mesh but the target is not, so the target may lie off it. Position
// and distance are worked out from the moved start.
std::optional<NavMeshRaycastHit> NavMesh::Raycast(glm::vec3 from, glm::vec3 to) const {
  if (!_detour || !IsFinite(from) || !IsFinite(to)) return std::nullopt;
  Detour& detour = *_detour;
  dtPolyRef start = 0;
  float startPoint[3];
  if (!detour.Nearest(from, detour.extents, start, startPoint)) return std::nullopt;

  const float target[3] = {to.x, to.y, to.z};
  dtRaycastHit hit{};
  hit.path = detour.polygons.data();
  hit.maxPath = MaxPathPolygons;
  const dtStatus status = detour.query->raycast(start, startPoint, target, &detour.filter, 0, &hit);
  if (dtStatusFailed(status)) return std::nullopt;

  NavMeshRaycastHit result;
  const glm::vec3 origin(startPoint[0], startPoint[1], startPoint[2]);
  // Detour leaves `t` at FLT_MAX when the ray reaches the target without meeting a wall.
  if (hit.t == FLT_MAX) {
    result.position = to;
  } else {
    result.blocked = true;
    // `t` is the fraction of the way to the target: from x 0 to x 10 with `t` 0.25, the ray stops
    // at x 2.5.
    result.position = origin + (to - origin) * hit.t;
    result.normal = glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]);
  }
  // The ray runs in the ground plane; its end takes the height of the mesh there.
  const float end[3] = {result.position.x, result.position.y, result.position.z};
  float onMesh[3];
  // When the ray crosses more polygons than the buffer holds, the last one listed is not where it
  // ended, so the polygon is searched for by position instead.
  const bool pathComplete = !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && hit.pathCount > 0;
  dtPolyRef last = 0;
  if (pathComplete) {
    last = hit.path[hit.pathCount - 1];
    // Only the height is taken, so x and z stay exactly on the ray.
    if (dtStatusSucceed(detour.query->closestPointOnPoly(last, end, onMesh, nullptr))) result.position.y = onMesh[1];
  } else if (detour.Nearest(result.position, detour.extents, last, onMesh)) {
    // If no polygon is near enough, the height along the ray stays.
    result.position.y = onMesh[1];
  }
  // Height is left out: an end 3 away in x and 4 in z gives 5, whatever the slope.
  result.distance = glm::length(glm::vec2(result.position.x - origin.x, result.position.z - origin.z));
  return result;
}

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!_detour || !IsFinite(point) || !(maxDistance >= 0.f) || !std::isfinite(maxDistance)) return std::nullopt;
  // Keeps the search box from being flat when `maxDistance` is 0; the check at the end still uses
  // the caller's value.
  const float reach = std::max(maxDistance, 1e-3f);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef polygon = 0;
  float nearest[3];
  if (!_detour->Nearest(point, extents, polygon, nearest)) return std::nullopt;
  const glm::vec3 position(nearest[0], nearest[1], nearest[2]);
  // The search area is a box, whose corners are farther out than its sides: with a reach of 2 a
  // corner is about 3.46 away, so the true distance is checked here.
  if (glm::distance(position, point) > maxDistance) return std::nullopt;
  return position;
}

}  // namespace engine
