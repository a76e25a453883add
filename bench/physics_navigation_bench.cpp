// The physics step and the helper's path query run every frame of a town, and the navigation mesh is
// built while a town loads. Targets: a fixed step of a town (≈60 boxes, ≈30 triggers, a walking
// character) plus one path query under 0.2 ms; building a town's mesh under 100 ms. The per-frame
// benchmarks report heap allocations per iteration (operator new plus Bullet's and Detour's own
// allocators), which must be zero.

#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/reactive/disposable.h"
#include "support/allocation_counter.h"

namespace {
// Bullet and Detour allocate through their own hooks rather than operator new: counted here and added
// to the program's count. Single-threaded benchmark programs: a plain counter is enough.
std::uint64_t g_libraryAllocations = 0;

void* CountedBulletAlloc(std::size_t size) {
  ++g_libraryAllocations;
  return std::malloc(size);
}
void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
  ++g_libraryAllocations;
  return std::malloc(size);
}
void PlainFree(void* memory) { std::free(memory); }

std::uint64_t Allocations() { return bench::AllocationCount() + g_libraryAllocations; }

// Bullet and Detour allocate through malloc by default, so counting versions can replace them at any time.
const bool g_countingLibraryAllocations = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, PlainFree);
  dtAllocSetCustom(CountedDetourAlloc, PlainFree);
  return true;
}();

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}

// A 60 × 100 m town: ground with its top at y = 0, a 6 × 10 grid of buildings 4 m across with 6 m
// streets between them, and an area in front of every other building.
constexpr int Columns = 6;
constexpr int Rows = 10;
constexpr float Spacing = 10.f;

glm::vec3 BuildingCenter(int column, int row) {
  return {-25.f + Spacing * static_cast<float>(column), 0.f, -45.f + Spacing * static_cast<float>(row)};
}
glm::vec3 BuildingHalfExtents(int column, int row) { return {2.f, 1.5f + static_cast<float>((column + row) % 3), 2.f}; }
glm::quat BuildingRotation(int column, int row) {
  return glm::angleAxis(glm::radians(static_cast<float>((column * 7 + row * 13) % 4) * 10.f), glm::vec3(0.f, 1.f, 0.f));
}

struct Town {
  Town() {
    world.AddStaticBox({0.f, -0.5f, 0.f}, {30.f, 0.5f, 50.f});
    // The fence round the town.
    world.AddStaticBox({-30.5f, 1.f, 0.f}, {0.5f, 1.f, 50.f});
    world.AddStaticBox({30.5f, 1.f, 0.f}, {0.5f, 1.f, 50.f});
    world.AddStaticBox({0.f, 1.f, -50.5f}, {30.f, 1.f, 0.5f});
    world.AddStaticBox({0.f, 1.f, 50.5f}, {30.f, 1.f, 0.5f});
    for (int column = 0; column < Columns; ++column) {
      for (int row = 0; row < Rows; ++row) {
        const glm::vec3 center = BuildingCenter(column, row);
        const glm::vec3 half = BuildingHalfExtents(column, row);
        world.AddStaticBox(center + glm::vec3(0.f, half.y, 0.f), half, BuildingRotation(column, row));
        if ((column + row) % 2 == 0) triggers.push_back(world.AddTrigger(center + glm::vec3(3.5f, 1.f, 0.f), {1.f, 1.f, 1.5f}));
      }
    }
    engine::CharacterControllerSettings settings;
    settings.center = {0.f, 1.f, 0.f};
    character = world.CreateCharacterController(settings, {0.f, 0.f, -40.f});
    character->Move({0.f, -0.1f, 0.f});
  }

  // The walk of a player who heads for a point that wanders round the town, bumping into buildings.
  glm::vec3 Velocity() {
    ++frame;
    const float t = static_cast<float>(frame) * engine::PhysicsWorld::FixedTimeStep;
    const glm::vec3 target(22.f * std::cos(t * 0.21f), 0.f, 42.f * std::sin(t * 0.13f));
    glm::vec3 way = target - character->Position();
    way.y = 0.f;
    const float length = glm::length(way);
    return length > 0.1f ? way / length * 5.f : glm::vec3(0.f);
  }

  engine::PhysicsWorld world;
  std::vector<engine::ColliderId> triggers;
  std::unique_ptr<engine::CharacterController> character;
  std::int64_t frame = 0;
};

engine::NavMeshInput TownNavMeshInput() {
  engine::NavMeshInput input;
  input.AddGroundBox({0.f, -0.5f, 0.f}, {30.f, 0.5f, 50.f});
  for (int column = 0; column < Columns; ++column) {
    for (int row = 0; row < Rows; ++row) {
      const glm::vec3 half = BuildingHalfExtents(column, row);
      input.AddObstacleBox(BuildingCenter(column, row) + glm::vec3(0.f, half.y, 0.f), half, BuildingRotation(column, row));
    }
  }
  return input;
}

const engine::NavMesh& TownNavMesh() {
  static const engine::NavMesh mesh = [] {
    engine::NavMesh built;
    built.Build(TownNavMeshInput());
    return built;
  }();
  return mesh;
}

void WarmUp(Town& town, std::vector<glm::vec3>& corners) {
  // Long enough for the character to have been everywhere it goes, so Bullet's caches have grown.
  for (int i = 0; i < 20000; ++i) {
    town.character->SimpleMove(town.Velocity(), engine::PhysicsWorld::FixedTimeStep);
    town.world.Step();
  }
  TownNavMesh().FindPath({-20.f, 0.f, -45.f}, {20.f, 0.f, 45.f}, corners);
}

// The target: one fixed step with the character walking, and one path across the whole town.
void BM_TownStepAndPath(benchmark::State& state) {
  Town town;
  std::vector<glm::vec3> corners;
  WarmUp(town, corners);
  std::int64_t entries = 0;
  std::vector<engine::Disposable> subscriptions;
  for (const engine::ColliderId trigger : town.triggers) {
    subscriptions.push_back(town.world.TriggerEntered(trigger).Subscribe([&entries](const engine::ColliderId&) { ++entries; }));
  }
  const engine::NavMesh& mesh = TownNavMesh();
  const std::uint64_t before = Allocations();
  for (auto _ : state) {
    town.character->SimpleMove(town.Velocity(), engine::PhysicsWorld::FixedTimeStep);
    town.world.Step();
    mesh.FindPath({-20.f, 0.f, -45.f}, {20.f, 0.f, 45.f}, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  ReportAllocations(state, before);
  state.counters["corners"] = static_cast<double>(corners.size());
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_TownStepAndPath)->Unit(benchmark::kMicrosecond);

// The physics of one fixed step alone: the character's move and the trigger step.
void BM_TownFixedStep(benchmark::State& state) {
  Town town;
  std::vector<glm::vec3> corners;
  WarmUp(town, corners);
  const std::uint64_t before = Allocations();
  double walked = 0.0;
  int blocked = 0;
  for (auto _ : state) {
    const glm::vec3 start = town.character->Position();
    benchmark::DoNotOptimize(town.character->SimpleMove(town.Velocity(), engine::PhysicsWorld::FixedTimeStep));
    town.world.Step();
    walked += glm::distance(start, town.character->Position());
    blocked += engine::HasFlag(town.character->LastCollisionFlags(), engine::CollisionFlags::Sides) ? 1 : 0;
  }
  ReportAllocations(state, before);
  // How much of a full stride (0.1 m) a step achieved, and how often a building was in the way.
  state.counters["stride_share"] = walked / 0.1 / static_cast<double>(state.iterations());
  state.counters["blocked_share"] = static_cast<double>(blocked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TownFixedStep)->Unit(benchmark::kMicrosecond);

// The mini helper's query: a few metres to the character, round a building's corner.
void BM_HelperPath(benchmark::State& state) {
  const engine::NavMesh& mesh = TownNavMesh();
  std::vector<glm::vec3> corners;
  mesh.FindPath({-25.f, 0.f, -41.f}, {-25.f, 0.f, -48.5f}, corners);
  const std::uint64_t before = Allocations();
  for (auto _ : state) {
    mesh.FindPath({-25.f, 0.f, -41.f}, {-25.f, 0.f, -48.5f}, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  ReportAllocations(state, before);
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_HelperPath)->Unit(benchmark::kMicrosecond);

void BM_BoosterRaycast(benchmark::State& state) {
  const engine::NavMesh& mesh = TownNavMesh();
  const std::uint64_t before = Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Raycast({-20.f, 0.f, -45.f}, {-19.f, 0.f, -45.5f}));
  ReportAllocations(state, before);
}
BENCHMARK(BM_BoosterRaycast)->Unit(benchmark::kMicrosecond);

void BM_BuildTownNavMesh(benchmark::State& state) {
  const engine::NavMeshInput input = TownNavMeshInput();
  engine::NavMeshSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 100.f;
  int polygons = 0;
  for (auto _ : state) {
    engine::NavMesh mesh;
    mesh.Build(input, settings);
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildTownNavMesh)->Arg(20)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
