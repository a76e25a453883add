/*
 * Builds navigation meshes from boxes and triangles and checks what path, raycast and sampling
 * queries on them return. Most tests gather geometry in a NavMeshInput, pass it through Built to
 * get a NavMesh with default settings, and then query that mesh in world coordinates. Positions
 * are compared with tolerances, because the mesh is traced in cells and ends about an agent's
 * radius short of walls and ground edges. The failure tests also capture the log, since a refused
 * build or input has to say why and leave the earlier state usable.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_input.h"
#include "support/log_capture.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;
using engine::NavMesh;
using engine::NavMeshInput;
using engine::NavPathStatus;

// Expected positions beside walls and edges are computed from this, so it has to agree with the
// agent radius in the default settings that Built uses.
constexpr float AgentRadius = 0.5f;
// The mesh lies up to a cell height above the ground it was traced from.
constexpr float MeshHeightError = engine::NavMeshSettings{}.cellHeight + 1e-3f;

// Ground from −10 to 10 in x and z with its top at y = 0.
NavMeshInput OpenGround() {
  NavMeshInput input;
  // Boxes are given as a centre and half extents: centre y = −0.5 with half height 0.5 puts the
  // top at 0.
  input.AddGroundBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f});
  return input;
}

// The same ground with a 4 × 4 m block in the middle (x, z from −2 to 2).
NavMeshInput GroundWithBlock() {
  NavMeshInput input = OpenGround();
  // The block stands on the ground, from y = 0 to 3, too high to be walked over.
  input.AddObstacleBox({0.f, 1.5f, 0.f}, {2.f, 1.5f, 2.f});
  return input;
}

// A failed build is only recorded, not fatal, so the calling test carries on with an unbuilt mesh
// and its own assertions fail too.
NavMesh Built(const NavMeshInput& input) {
  NavMesh mesh;
  EXPECT_TRUE(mesh.Build(input));
  return mesh;
}

// Whether the segment from p to q (in the ground plane) passes through the square |x|, |z| < half.
bool CrossesSquare(glm::vec3 p, glm::vec3 q, float half) {
  // Tests 201 evenly spaced points, both ends included, so a 12 m segment is looked at every 6 cm.
  // The comparison is strict: a leg running exactly along the square's side does not count as
  // crossing.
  for (int i = 0; i <= 200; ++i) {
    const glm::vec3 point = p + (q - p) * (static_cast<float>(i) / 200.f);
    if (std::abs(point.x) < half && std::abs(point.z) < half) return true;
  }
  return false;
}

// Sums the legs between neighbouring corners. Starting at index 1 makes the result 0 for an empty
// list or a single corner.
float Length(const std::vector<glm::vec3>& corners) {
  float length = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

TEST(NavMeshTest, PathAcrossOpenGroundIsTheStraightLine) {
  NavMesh mesh = Built(OpenGround());
  std::vector<glm::vec3> corners;
  EXPECT_EQ(mesh.FindPath({-6.f, 0.f, -3.f}, {5.f, 0.f, 4.f}, corners), NavPathStatus::Complete);
  // Just the start and the goal, with no bend between them. The check is fatal because front() and
  // back() must not be called on an empty vector.
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(-6.f, 0.f, -3.f)), 0.f, 0.3f);
  EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(5.f, 0.f, 4.f)), 0.f, 0.3f);
}

TEST(NavMeshTest, PathGoesAroundAnObstacle) {
  NavMesh mesh = Built(GroundWithBlock());
  std::vector<glm::vec3> corners;
  // Both ends lie at z = 0.5, off the block's centre line, so the way round by z > 2 is the
  // shorter one and the test can rely on that side being chosen.
  ASSERT_EQ(mesh.FindPath({-6.f, 0.f, 0.5f}, {6.f, 0.f, 0.5f}, corners), NavPathStatus::Complete);
  // Start, goal and at least one bend between them; the loop further down looks only at the bends.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, -6.f, 0.3f);
  EXPECT_NEAR(corners.back().x, 6.f, 0.3f);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    EXPECT_FALSE(CrossesSquare(corners[i - 1], corners[i], 2.f)) << "leg " << i << " cuts through the block";
  }
  // Around the block on the near side (z > 2), about the agent's radius clear of it.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    // With a radius of 0.5 the bends must lie between z = 2.25 and z = 3.5.
    EXPECT_GT(corners[i].z, 2.f + 0.5f * AgentRadius);
    EXPECT_LT(corners[i].z, 2.f + 3.f * AgentRadius);
  }
  // The straight distance from x = −6 to 6 is 12 m, so any detour has to be longer.
  EXPECT_GT(Length(corners), 12.f);
}

TEST(NavMeshTest, PathReusesTheCallersBuffer) {
  NavMesh mesh = Built(GroundWithBlock());
  // The buffer starts with ten stale corners, whose value 99 lies far outside the ground and is
  // easy to recognise if it is left behind.
  std::vector<glm::vec3> corners(10, glm::vec3(99.f));
  // This first query may still grow the buffer. Capacity and address are taken only afterwards, so
  // the loop measures reuse alone.
  mesh.FindPath({-6.f, 0.f, 0.5f}, {6.f, 0.f, 0.5f}, corners);
  const std::size_t capacity = corners.capacity();
  const glm::vec3* storage = corners.data();
  // The goal drifts from z = 0.5 to 0.69, so the queries differ slightly while needing a similar
  // number of corners.
  for (int i = 0; i < 20; ++i) mesh.FindPath({-6.f, 0.f, 0.5f}, {6.f, 0.f, 0.5f + 0.01f * i}, corners);
  EXPECT_EQ(corners.capacity(), capacity);
  EXPECT_EQ(corners.data(), storage);
  EXPECT_NE(corners.front(), glm::vec3(99.f));
}

TEST(NavMeshTest, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshInput input;
  input.AddGroundBox({-5.f, -0.5f, 0.f}, {4.f, 0.5f, 4.f});  // x from −9 to −1
  input.AddGroundBox({5.f, -0.5f, 0.f}, {4.f, 0.5f, 4.f});   // x from 1 to 9, across a 2 m gap
  NavMesh mesh = Built(input);
  std::vector<glm::vec3> corners;
  // The walkable areas end an agent's radius inside each piece of ground, so the gap between them
  // is nearer 3 m than 2 m. The goal itself is on the mesh, but not on the part connected to the
  // start.
  EXPECT_EQ(mesh.FindPath({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}, corners), NavPathStatus::Partial);
  ASSERT_GE(corners.size(), 2u);
  // The path stops at the edge facing the goal, at about x = −1.5.
  EXPECT_NEAR(corners.back().x, -1.f - AgentRadius, 0.3f);
}

TEST(NavMeshTest, NoPathFromOrToFarOffTheMesh) {
  NavMesh mesh = Built(OpenGround());
  // Starting with one corner makes the empty check below show that a failed query clears the
  // caller's buffer.
  std::vector<glm::vec3> corners{glm::vec3(1.f)};
  EXPECT_EQ(mesh.FindPath({40.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, corners), NavPathStatus::None);
  EXPECT_TRUE(corners.empty());
  // The goal is straight above walkable ground, so this fails on height alone.
  EXPECT_EQ(mesh.FindPath({0.f, 0.f, 0.f}, {0.f, 30.f, 0.f}, corners), NavPathStatus::None);
  EXPECT_EQ(mesh.FindPath({NAN, 0.f, 0.f}, {0.f, 0.f, 0.f}, corners), NavPathStatus::None);
}

TEST(NavMeshTest, PointsJustOffTheMeshAreTakenOntoIt) {
  NavMesh mesh = Built(GroundWithBlock());
  std::vector<glm::vec3> corners;
  // A character standing against the block is within its radius of it, where the mesh does not reach.
  EXPECT_EQ(mesh.FindPath({-2.3f, 1.f, 0.f}, {6.f, 0.f, 0.f}, corners), NavPathStatus::Complete);
  // The start is 0.3 m from the block and 1 m above the ground. The path must begin beyond x =
  // −2.25, which shows that the point was moved outwards onto the mesh and not used as given.
  EXPECT_LT(corners.front().x, -2.f - 0.5f * AgentRadius);
}

TEST(NavMeshTest, RaycastReachesAnOpenTarget) {
  NavMesh mesh = Built(OpenGround());
  const auto hit = mesh.Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  // A result without a hit still has a value; an empty optional means that the ray could not start
  // on the mesh. The check is fatal because the lines below dereference it.
  ASSERT_TRUE(hit.has_value());
  EXPECT_FALSE(hit->blocked);
  EXPECT_FLOAT_EQ(hit->position.x, 1.f);
  EXPECT_FLOAT_EQ(hit->position.z, 0.f);
  EXPECT_NEAR(hit->position.y, 0.f, MeshHeightError);
  EXPECT_NEAR(hit->distance, 1.f, 1e-3f);
  // An unblocked ray has no surface to report, so the normal is exactly zero and can be compared
  // without a tolerance.
  EXPECT_EQ(hit->normal, glm::vec3(0.f));
}

TEST(NavMeshTest, RaycastStopsAtTheEdgeOfTheMesh) {
  NavMesh mesh = Built(OpenGround());
  // The walkable area ends about the agent's radius inside the ground's edge at x = 10.
  const auto hit = mesh.Raycast({8.f, 0.f, 1.f}, {12.f, 0.f, 1.f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_TRUE(hit->blocked);
  EXPECT_NEAR(hit->position.x, 10.f - AgentRadius, 0.3f);
  EXPECT_NEAR(hit->position.z, 1.f, 1e-3f);
  EXPECT_NEAR(hit->position.y, 0.f, MeshHeightError);
  EXPECT_LT(hit->normal.x, -0.9f);  // facing back onto the mesh
  // The ray runs along x at constant z, so the distance equals the change in x.
  EXPECT_NEAR(hit->distance, hit->position.x - 8.f, 1e-3f);
  // Stopped short, it can be walked to.
  const auto back = mesh.SamplePosition(hit->position, 0.1f);
  EXPECT_TRUE(back.has_value());
}

TEST(NavMeshTest, RaycastStopsBeforeAnObstacle) {
  NavMesh mesh = Built(GroundWithBlock());
  const auto hit = mesh.Raycast({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_TRUE(hit->blocked);
  // The ray ends where the mesh does, at about x = −2.5, not at the block's face at −2.
  EXPECT_NEAR(hit->position.x, -2.f - AgentRadius, 0.3f);
  EXPECT_LT(hit->position.x, -2.f);
}

TEST(NavMeshTest, RaycastFromOffTheMeshHasNoResult) {
  NavMesh mesh = Built(OpenGround());
  EXPECT_FALSE(mesh.Raycast({30.f, 0.f, 0.f}, {31.f, 0.f, 0.f}).has_value());
  // Above the middle of the ground but 20 m up: being inside the outline is not enough to find a
  // start.
  EXPECT_FALSE(mesh.Raycast({0.f, 20.f, 0.f}, {1.f, 20.f, 0.f}).has_value());
  EXPECT_FALSE(mesh.Raycast({0.f, 0.f, INFINITY}, {1.f, 0.f, 0.f}).has_value());
}

TEST(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
  NavMesh mesh = Built(GroundWithBlock());
  // The ground is 0.8 m below, within the reach of 1 m; from y = 5 further down it is not.
  const auto above = mesh.SamplePosition({3.f, 0.8f, 3.f}, 1.f);
  ASSERT_TRUE(above.has_value());
  EXPECT_NEAR(glm::distance(*above, glm::vec3(3.f, 0.f, 3.f)), 0.f, MeshHeightError);
  EXPECT_FALSE(mesh.SamplePosition({3.f, 5.f, 3.f}, 1.f).has_value());
  // From inside the block, the nearest walkable point is beside it.
  const auto inside = mesh.SamplePosition({1.5f, 0.f, 0.f}, 2.f);
  ASSERT_TRUE(inside.has_value());
  // The mesh resumes at about x = 2.5, roughly 1 m from the sampled point and so within its reach
  // of 2 m.
  EXPECT_GT(inside->x, 2.f);
  // From the block's centre the nearest walkable point is more than 2 m away, beyond the reach of
  // 1 m.
  EXPECT_FALSE(mesh.SamplePosition({0.f, 0.f, 0.f}, 1.f).has_value());
  // A negative reach finds nothing, even for a point over walkable ground.
  EXPECT_FALSE(mesh.SamplePosition({3.f, 0.f, 3.f}, -1.f).has_value());
}

TEST(NavMeshTest, BoxesAreSolidInside) {
  NavMeshInput input;
  input.AddGroundBox({0.f, -1.5f, 0.f}, {10.f, 1.5f, 10.f});  // a 3 m thick slab: room for an agent inside
  NavMesh mesh = Built(input);
  EXPECT_TRUE(mesh.SamplePosition({0.f, 0.f, 0.f}, 0.5f).has_value());
  // The slab runs from y = −3 to 0, so this point is 0.1 m above its underside. Were the box
  // treated as a hollow shell, a floor could appear there with nearly 3 m of headroom.
  EXPECT_FALSE(mesh.SamplePosition({0.f, -2.9f, 0.f}, 0.5f).has_value());
}

TEST(NavMeshTest, QueriesOnAMeshNotBuiltFindNothing) {
  // Default constructed and without a Build call: each query has to answer with its empty result.
  NavMesh mesh;
  std::vector<glm::vec3> corners;
  EXPECT_FALSE(mesh.IsBuilt());
  EXPECT_EQ(mesh.FindPath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, corners), NavPathStatus::None);
  EXPECT_FALSE(mesh.Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}).has_value());
  EXPECT_FALSE(mesh.SamplePosition({0.f, 0.f, 0.f}, 1.f).has_value());
}

// One row of the failure table: what to build, with which settings, and a fragment that the logged
// error must contain. The name only labels failed checks.
struct FailingBuild {
  const char* name;
  NavMeshInput input;
  engine::NavMeshSettings settings;
  const char* reason;
};

TEST(NavMeshTest, FailedBuildsAreLoggedAndKeepTheMeshThatWasThere) {
  support::ExpectLog(engine::LogLevel::Error, "NavMesh build failed: ");
  engine::NavMeshSettings badCell;
  badCell.cellSize = 0.f;
  engine::NavMeshSettings hugeGrid;
  // On ground 20 m wide this asks for 20,000 cells a side, or 400 million in the plane.
  hugeGrid.cellSize = 0.001f;
  NavMeshInput obstaclesOnly;
  obstaclesOnly.AddObstacleBox({0.f, 1.f, 0.f}, {1.f, 1.f, 1.f});
  NavMeshInput tinyGround;
  // The ground is 0.6 m across and the agent 1 m, so nothing is left once the edges are drawn in
  // by the radius.
  tinyGround.AddGroundBox({0.f, -0.5f, 0.f}, {0.3f, 0.5f, 0.3f});  // narrower than the agent
  NavMeshInput covered = OpenGround();
  // The cover lies directly on the ground and reaches 1 m past it on each side, so no uncovered
  // rim remains.
  covered.AddObstacleBox({0.f, 1.f, 0.f}, {11.f, 1.f, 11.f});
  const FailingBuild builds[] = {
      {"empty input", NavMeshInput{}, {}, "there is no ground to walk on"},
      {"obstacles only", obstaclesOnly, {}, "there is no ground to walk on"},
      {"bad cell size", OpenGround(), badCell, "bad settings"},
      {"grid too large", OpenGround(), hugeGrid, "too large"},
      {"ground too small", tinyGround, {}, "no walkable area"},
      {"ground covered", covered, {}, "no walkable area"},
  };

  // A good mesh has to exist before the failing builds; its polygon count then serves to recognise
  // it after each of them.
  NavMesh mesh = Built(OpenGround());
  const int polygons = mesh.PolygonCount();
  for (const FailingBuild& build : builds) {
    // A fresh capture for each row, so the count of one error belongs to this build alone.
    support::LogCapture logs;
    EXPECT_FALSE(mesh.Build(build.input, build.settings)) << build.name;
    ASSERT_EQ(logs.Count(LogLevel::Error), 1) << build.name;
    EXPECT_TRUE(logs.HasContaining(LogLevel::Error, "NavMesh build failed: ")) << build.name;
    EXPECT_TRUE(logs.HasContaining(LogLevel::Error, build.reason)) << build.name << ": " << logs.Texts().front();
    // The mesh from before still answers.
    EXPECT_TRUE(mesh.IsBuilt()) << build.name;
    EXPECT_EQ(mesh.PolygonCount(), polygons) << build.name;
    std::vector<glm::vec3> corners;
    // A matching count could hide damaged data, so a real query is run as well.
    EXPECT_EQ(mesh.FindPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, corners), NavPathStatus::Complete) << build.name;
  }
}

TEST(NavMeshTest, RebuildReplacesTheMesh) {
  NavMesh mesh = Built(OpenGround());
  std::vector<glm::vec3> corners;
  mesh.FindPath({-6.f, 0.f, 0.5f}, {6.f, 0.f, 0.5f}, corners);
  EXPECT_EQ(corners.size(), 2u);
  ASSERT_TRUE(mesh.Build(GroundWithBlock()));
  // The same query as before the rebuild: two corners over open ground, at least three once the
  // block is in the way.
  mesh.FindPath({-6.f, 0.f, 0.5f}, {6.f, 0.f, 0.5f}, corners);
  EXPECT_GE(corners.size(), 3u);
  mesh.Clear();
  EXPECT_FALSE(mesh.IsBuilt());
}

TEST(NavMeshTest, RotatedObstacleAndTrianglesAreHonoured) {
  NavMeshInput input;
  // Ground from triangles: a 20 × 20 square facing up.
  const glm::vec3 vertices[] = {{-10.f, 0.f, -10.f}, {-10.f, 0.f, 10.f}, {10.f, 0.f, 10.f}, {10.f, 0.f, -10.f}};
  // Two triangles share the diagonal from vertex 0 to 2. The order sets the facing: for the first,
  // (0, 0, 20) × (20, 0, 20) points to +y.
  const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  ASSERT_TRUE(input.AddGroundTriangles(vertices, indices));
  // A long wall across the middle along z, turned 90° so it runs along x instead, leaving gaps at both ends.
  input.AddObstacleBox({0.f, 1.f, 0.f}, {0.5f, 1.f, 7.f}, glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  NavMesh mesh = Built(input);
  std::vector<glm::vec3> corners;
  ASSERT_EQ(mesh.FindPath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, corners), NavPathStatus::Complete);
  ASSERT_GE(corners.size(), 3u);
  // The turned wall spans x from −7 to 7, so the bends must lie beyond its ends. With the rotation
  // ignored, start and goal would both be inside the wall.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(std::abs(corners[i].x), 7.f);
}

TEST(NavMeshInputTest, RefusesBrokenTriangles) {
  support::ExpectLog(engine::LogLevel::Error, "NavMeshInput: ");
  support::LogCapture logs;
  NavMeshInput input;
  const glm::vec3 vertices[] = {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}};
  // Only indices 0 to 2 exist for three vertices.
  const std::uint32_t outOfRange[] = {0, 1, 3};
  // Two indices do not make up a whole triangle.
  const std::uint32_t notWhole[] = {0, 1};
  const glm::vec3 notFinite[] = {{0.f, 0.f, 0.f}, {0.f, NAN, 1.f}, {1.f, 0.f, 0.f}};
  const std::uint32_t triangle[] = {0, 1, 2};
  EXPECT_FALSE(input.AddGroundTriangles(vertices, outOfRange));
  EXPECT_FALSE(input.AddObstacleTriangles(vertices, notWhole));
  EXPECT_FALSE(input.AddGroundTriangles(notFinite, triangle));
  // A box without height is refused too, although this call returns nothing to check; it shows in
  // the log.
  input.AddGroundBox({0.f, 0.f, 0.f}, {1.f, 0.f, 1.f});
  EXPECT_TRUE(input.Empty());
  // Three refused triangle lists and the flat box, one error each.
  EXPECT_EQ(logs.Count(LogLevel::Error), 4);
  // The same vertices with valid indices are accepted, so earlier refusals do not spoil the input.
  EXPECT_TRUE(input.AddGroundTriangles(vertices, triangle));
  EXPECT_EQ(input.GroundTriangleCount(), 1u);
}

TEST(NavMeshInputTest, BoxTopsFaceUp) {
  NavMeshInput input;
  input.AddGroundBox({0.f, 0.f, 0.f}, {1.f, 2.f, 3.f});
  // Six faces of two triangles each.
  ASSERT_EQ(input.TriangleCount(), 12u);
  const auto& v = input.Vertices();
  const auto& idx = input.Indices();
  int up = 0;
  int down = 0;
  for (std::size_t t = 0; t < 12; ++t) {
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      const int i = idx[t * 3 + static_cast<std::size_t>(k)];
      // Vertices are stored as a flat run of floats, three to a vertex, so index i starts at
      // element 3 · i.
      p[k] = glm::vec3(v[static_cast<std::size_t>(i) * 3], v[static_cast<std::size_t>(i) * 3 + 1],
                       v[static_cast<std::size_t>(i) * 3 + 2]);
    }
    // The winding order decides the direction of this normal. As the box is centred on the origin,
    // a triangle faces outwards exactly when its normal points the same way as its middle.
    const glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    const glm::vec3 middle = (p[0] + p[1] + p[2]) / 3.f;
    EXPECT_GT(glm::dot(normal, middle), 0.f) << "triangle " << t << " faces inwards";
    // The comparison adds 1 or 0. Only triangles lying in the top face at y = 2 have their middle
    // at that height.
    up += normal.y > 0.f && std::abs(middle.y - 2.f) < 1e-5f;
    down += normal.y < 0.f && std::abs(middle.y + 2.f) < 1e-5f;
  }
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 2);
}

}  // namespace
