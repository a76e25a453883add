/*
 * Runs the Recast pipeline that turns triangles and boxes into a polygon mesh, then packs it into
 * one block of bytes for Detour. Geometry becomes voxel spans, unwalkable spans are filtered out,
 * and the rest is eroded, split into regions, outlined and cut into polygons with detail heights.
 * Each stage reads the results of earlier ones, so their order is fixed and intermediate results
 * are freed only after their last reader. A failing stage ends the build with a message, and the
 * caller's NavMeshData is replaced only at the very end.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Recast's rasteriser reports failure in the releases we build on; older ones (the browser build may
// compile one) cannot fail there and return nothing.
template <class... Arguments>
bool RasterizeTriangles(Arguments&&... arguments) {
  // The return type of the call picks the branch at compile time. The other branch is discarded,
  // so returning a void call as bool never has to compile.
  if constexpr (std::is_void_v<decltype(rcRasterizeTriangles(std::forward<Arguments>(arguments)...))>) {
    rcRasterizeTriangles(std::forward<Arguments>(arguments)...);
    return true;
  } else {
    return rcRasterizeTriangles(std::forward<Arguments>(arguments)...);
  }
}

// Larger grids would overflow Detour's 16-bit vertex coordinates long before they fit in memory.
constexpr int MaxGridCells = 4096;
// Detour's default filter passes only polygons with at least one flag set, so walkable ones need
// some bit.
constexpr unsigned short WalkableFlag = 1;

// Keeps the first error Recast reports, to say why a build failed.
class RecastContext : public rcContext {
 public:
  // The base constructor switches on logging and timers together; only the log is wanted.
  RecastContext() : rcContext(true) { enableTimer(false); }
  const std::string& FirstError() const { return _firstError; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && _firstError.empty()) _firstError.assign(message, static_cast<std::size_t>(length));
  }

 private:
  std::string _firstError;
};

// The free function is a template argument, so the deleter stores nothing. unique_ptr skips it for
// null, which a failed Recast allocation gives.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* value) const { Free(value); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Positive(float value) { return std::isfinite(value) && value > 0.f; }
bool NotNegative(float value) { return std::isfinite(value) && value >= 0.f; }

// Returns the first problem found, or nullptr when there is none. It must pass before MakeConfig,
// which divides by the cell sizes.
const char* CheckSettings(const NavMeshSettings& s) {
  if (!Positive(s.cellSize) || !Positive(s.cellHeight)) return "cell size and height must be positive";
  if (!Positive(s.agentHeight) || !NotNegative(s.agentRadius) || !NotNegative(s.agentMaxClimb)) {
    return "agent height must be positive, radius and climb not negative";
  }
  // Written as a negated range so that NaN fails too.
  if (!(s.agentMaxSlopeDegrees > 0.f && s.agentMaxSlopeDegrees < 90.f)) return "agent slope must lie between 0 and 90 degrees";
  if (s.maxVertsPerPoly < 3 || s.maxVertsPerPoly > DT_VERTS_PER_POLYGON) return "polygons need 3 to 6 vertices";
  if (!NotNegative(s.regionMinSize) || !NotNegative(s.regionMergeSize) || !NotNegative(s.edgeMaxLength) ||
      !NotNegative(s.edgeMaxError) || !NotNegative(s.detailSampleDistance) || !NotNegative(s.detailSampleMaxError)) {
    return "region, edge and detail values must not be negative";
  }
  if (!Positive(s.queryExtents.x) || !Positive(s.queryExtents.y) || !Positive(s.queryExtents.z)) {
    return "query extents must be positive";
  }
  if (s.maxSearchNodes < 1 || s.maxSearchNodes > 65535) return "search nodes must lie between 1 and 65535";
  return nullptr;
}

// Turns world units into whole cells, rounding against the agent: height and radius up, climb
// down. With cells of 0.25, a height of 1.8 becomes 8 cells, a radius of 0.6 becomes 3 and a climb
// of 0.4 becomes 1.
rcConfig MakeConfig(const NavMeshSettings& s) {
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / config.cs);
  config.maxSimplificationError = s.edgeMaxError;
  // Region sizes are the side of a square in cells while Recast wants an area: 8 becomes 64 cells.
  config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  config.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  config.maxVertsPerPoly = s.maxVertsPerPoly;
  // Zero turns off the extra height samples. From 0.9 up the value counts cells, so 6 with cells
  // of 0.25 samples every 1.5 units.
  config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : config.cs * s.detailSampleDistance;
  config.detailSampleMaxError = config.ch * s.detailSampleMaxError;
  return config;
}

// Recast rasterises surfaces, so a closed box is hollow and its floor inside could be walked (a room
// nobody can enter, yet the nearest mesh to points around it). Clears every span whose top lies
// within a box: the ground under an obstacle, the inside of a thick ground box. A span on a box's top
// is just above it, being rounded up to whole cells.
void FillBoxes(const NavMeshInput& input, rcHeightfield& solid) {
  for (const NavMeshInput::Box& box : input.Boxes()) {
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of `corner` choose the signs of x, y and z: corner 5, binary 101, gives
      // (1, -1, 1).
      const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const glm::vec3 point = box.center + box.rotation * (sign * box.halfExtents);
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    // The range of cells under the box's world bounds, clamped to the grid. A box wholly outside
    // leaves the first index above the last, and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((low.x - solid.bmin[0]) / solid.cs)));
    const int x1 = std::min(solid.width - 1, static_cast<int>(std::floor((high.x - solid.bmin[0]) / solid.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((low.z - solid.bmin[2]) / solid.cs)));
    const int z1 = std::min(solid.height - 1, static_cast<int>(std::floor((high.z - solid.bmin[2]) / solid.cs)));
    // The conjugate undoes the rotation only if the quaternion has unit length.
    const glm::quat toBox = glm::conjugate(box.rotation);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        for (rcSpan* span = solid.spans[x + z * solid.width]; span != nullptr; span = span->next) {
          if (span->area == RC_NULL_AREA) continue;
          // Tests the centre of the column, half a cell above the span's top. With cells 0.25 high
          // and the grid floor at 0, a span with smax 4 is tested at 1.125, outside a box whose
          // top is at 1, and stays walkable.
          const glm::vec3 top(solid.bmin[0] + (static_cast<float>(x) + 0.5f) * solid.cs,
                              solid.bmin[1] + (static_cast<float>(span->smax) + 0.5f) * solid.ch,
                              solid.bmin[2] + (static_cast<float>(z) + 0.5f) * solid.cs);
          const glm::vec3 local = glm::abs(toBox * (top - box.center));
          if (local.x < box.halfExtents.x && local.y < box.halfExtents.y && local.z < box.halfExtents.z) {
            // Only the area is cleared; the span stays solid and still limits the headroom of
            // spans below it.
            span->area = RC_NULL_AREA;
          }
        }
      }
    }
  }
}

// Adds Recast's own first error in brackets when there was one.
NavMeshBuilder::Result Fail(std::string error, const RecastContext& context) {
  if (!context.FirstError().empty()) error += " (" + context.FirstError() + ")";
  return NavMeshBuilder::Result{false, std::move(error), 0};
}

}  // namespace

NavMeshData::~NavMeshData() { Reset(nullptr, 0); }

// Takes ownership of `data`, which must come from dtAlloc and must not be the pointer already
// held, since the old buffer is freed first.
void NavMeshData::Reset(unsigned char* data, int size) {
  if (_data != nullptr) dtFree(_data);
  _data = data;
  _size = size;
}

// Hands the buffer to the caller, who must see that it is freed with dtFree. Clearing the members
// keeps the destructor from freeing it as well.
unsigned char* NavMeshData::Release() {
  unsigned char* data = _data;
  _data = nullptr;
  _size = 0;
  return data;
}

NavMeshBuilder::Result NavMeshBuilder::Build(const NavMeshInput& input, const NavMeshSettings& settings,
                                             NavMeshData& data) {
  RecastContext context;
  // Obstacles alone cannot make a mesh, so this counts ground triangles, not all triangles.
  if (input.GroundTriangleCount() == 0) return Fail("there is no ground to walk on", context);
  if (const char* problem = CheckSettings(settings)) return Fail(std::string("bad settings: ") + problem, context);

  const std::vector<float>& vertices = input.Vertices();
  const std::vector<int>& indices = input.Indices();
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(input.TriangleCount());

  rcConfig config = MakeConfig(settings);
  rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
  const float spanX = (config.bmax[0] - config.bmin[0]) / config.cs;
  const float spanZ = (config.bmax[2] - config.bmin[2]) / config.cs;
  // Tested as floats before the grid size is turned into integers, and negated so that NaN is
  // refused. At a cell size of 0.25, 1000 units make 4000 cells and pass; 1100 make 4400 and fail.
  if (!(spanX < MaxGridCells && spanZ < MaxGridCells)) {
    return Fail("the area is too large for the cell size (more than 4096 cells across)", context);
  }
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  // Ground triangles are walkable where they are flat enough; obstacles never are, and rasterising them
  // as solid lets the erosion below keep the agent's radius away from them.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  // Marks triangles by slope alone and leaves steep ones at the null area they start with. The
  // flat top of an obstacle gets marked too, which is why the loop below clears whatever the input
  // calls unwalkable.
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, indices.data(),
                          triangleCount, areas.data());
  const std::vector<bool>& walkable = input.Walkable();
  for (int i = 0; i < triangleCount; ++i) {
    if (!walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
  }

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return Fail("out of memory for the voxel grid", context);
  }
  if (!RasterizeTriangles(&context, vertices.data(), vertexCount, indices.data(), areas.data(), triangleCount,
                          *solid, config.walkableClimb)) {
    return Fail("could not voxelise the geometry", context);
  }
  // Has to come before the compact field is built, because that keeps only spans whose area is not
  // null.
  FillBoxes(input, *solid);
  // The first filter can make low obstacles within climbing reach walkable, so it runs before the
  // two that take away ledges and spans without enough headroom.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return Fail("could not compact the voxel grid", context);
  }
  solid.reset();
  // Shrinks the walkable area by the agent's radius, so the agent's centre may go right up to the
  // edge of the finished mesh.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
    return Fail("could not keep the agent's radius off the edges", context);
  }
  // The region builder floods outwards using the distance field, so that must exist first. The
  // border size is 0 because the whole area is a single tile.
  if (!rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return Fail("could not partition the walkable area", context);
  }

  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return Fail("could not trace the outlines of the walkable area", context);
  }
  PolyMesh polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
    return Fail("could not build polygons", context);
  }
  // Recast can succeed with no polygons at all. Caught here, it gets a reason a user can act on;
  // Detour would merely refuse to pack it.
  if (polygons->npolys == 0) {
    return Fail("no walkable area is left: the ground is too small for the agent or covered by obstacles", context);
  }
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  // Samples heights from the compact field, so that can be freed only after this call.
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return Fail("could not build the detail heights", context);
  }
  compact.reset();
  contours.reset();

  // A polygon left with flags 0 would be in the mesh but invisible to the queries.
  for (int i = 0; i < polygons->npolys; ++i) {
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
  }

  // Zeroed, so fields not set below, such as off-mesh connections, stay empty. The pointers borrow
  // from `polygons` and `detail`, which must both live until the data is packed.
  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts of the same names in `config`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The bounding volume tree lets Detour find polygons near a point without testing each one.
  params.buildBvTree = true;

  unsigned char* packed = nullptr;
  int packedSize = 0;
  if (!dtCreateNavMeshData(&params, &packed, &packedSize)) {
    return Fail("Detour could not pack the mesh (too many vertices for one tile?)", context);
  }
  // Detour allocated the bytes with dtAlloc, matching the dtFree in Reset. Whatever `data` held
  // before is freed now, after the last step that can fail.
  data.Reset(packed, packedSize);
  return Result{true, {}, polygons->npolys};
}

}  // namespace engine
