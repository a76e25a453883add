/*
 * Checks a cache that returns finished navigation mesh data for an input and settings it has seen
 * before. Ground makes comparable inputs, Store builds one and puts it into a cache, and Build
 * makes a fresh result to compare with. Keys match by content, so each lookup builds its input
 * anew. The checks cover equal bytes on a hit, misses on any change, and which entry leaves a full
 * cache.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_build_cache.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"

namespace {

using engine::NavMeshBuildCache;
using engine::NavMeshBuilder;
using engine::NavMeshData;
using engine::NavMeshInput;
using engine::NavMeshSettings;

// Open ground 20 m across, with an obstacle box `offset` metres along x when asked for.
NavMeshInput Ground(float obstacleAt = -1.f) {
  // Boxes are given as centre and half size: the ground's top is at y = 0, and the obstacle stands
  // on it up to y = 2. A negative obstacleAt, the default, leaves the obstacle out, while 0 puts
  // it in the middle.
  NavMeshInput input;
  input.AddGroundBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f});
  if (obstacleAt >= 0.f) input.AddObstacleBox({obstacleAt, 1.f, 0.f}, {1.f, 1.f, 1.f});
  return input;
}

std::vector<unsigned char> Bytes(const NavMeshData& data) { return {data.Data(), data.Data() + data.Size()}; }

struct Built {
  // A copy, because the NavMeshData it came from is local to Build and gone when the result is
  // compared.
  std::vector<unsigned char> bytes;
  int polygons = 0;
};

Built Build(const NavMeshInput& input, const NavMeshSettings& settings = {}) {
  NavMeshData data;
  const NavMeshBuilder::Result result = NavMeshBuilder::Build(input, settings, data);
  // EXPECT rather than ASSERT, since the ASSERT macros return without a value and fit only
  // functions that return void.
  EXPECT_TRUE(result.ok) << result.error;
  return {Bytes(data), result.polygons};
}

void Store(NavMeshBuildCache& cache, const NavMeshInput& input, const NavMeshSettings& settings = {}) {
  NavMeshData data;
  const NavMeshBuilder::Result result = NavMeshBuilder::Build(input, settings, data);
  // A failed build returns from this helper only; the calling test goes on with nothing stored.
  ASSERT_TRUE(result.ok) << result.error;
  cache.Store(input, settings, data, result.polygons);
}

TEST(NavMeshBuildCacheTest, GivesBackTheBytesABuildOfTheSameInputMakes) {
  NavMeshBuildCache cache;
  Store(cache, Ground(3.f));
  NavMeshData found;
  const auto polygons = cache.Find(Ground(3.f), {}, found);
  ASSERT_TRUE(polygons.has_value());
  const Built fresh = Build(Ground(3.f));
  EXPECT_EQ(*polygons, fresh.polygons);
  // Two separate builds must agree byte for byte, so this also needs the builder to give the same
  // output for the same input.
  EXPECT_EQ(Bytes(found), fresh.bytes);
}

TEST(NavMeshBuildCacheTest, AnyDifferenceInInputOrSettingsIsAMiss) {
  NavMeshBuildCache cache;
  Store(cache, Ground(3.f));
  NavMeshSettings wider;
  wider.agentRadius = 0.8f;
  NavMeshData found;
  EXPECT_FALSE(cache.Find(Ground(3.5f), {}, found)) << "the obstacle moved";
  EXPECT_FALSE(cache.Find(Ground(), {}, found)) << "the obstacle is gone";
  EXPECT_FALSE(cache.Find(Ground(3.f), wider, found)) << "another agent";
  // A miss leaves the output as it was: still empty after three failed lookups.
  EXPECT_EQ(found.Data(), nullptr);
}

TEST(NavMeshBuildCacheTest, TheLeastRecentlyUsedEntryMakesRoom) {
  NavMeshBuildCache cache(2);
  Store(cache, Ground(1.f));
  Store(cache, Ground(2.f));
  NavMeshData found;
  // Finding an entry counts as using it. Without this lookup entry 1 would be the oldest and would
  // be dropped when 3 is stored; with it, 2 goes.
  ASSERT_TRUE(cache.Find(Ground(1.f), {}, found));  // 1 is used after 2 now
  Store(cache, Ground(3.f));
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_TRUE(cache.Find(Ground(1.f), {}, found));
  EXPECT_TRUE(cache.Find(Ground(3.f), {}, found));
  EXPECT_FALSE(cache.Find(Ground(2.f), {}, found));
}

}  // namespace
