// One headless frame of a loaded town: the character walks (through an area's trigger and out again),
// the mini helper asks the navigation mesh for its path to the character, and the runtime steps: one
// physics step with its trigger events, the camera brain, the animators and everything else a frame runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "infrastructure/component_registration.h"
#include "support/allocation_counter.h"

namespace {

// One physics step per frame, so every measured frame carries one.
constexpr float FrameSeconds = 0.02f;

struct LoadedTown {
  explicit LoadedTown(const char* scene) {
    engine::Log::SetStderrEnabled(false);
    // The town files hold the game's components too.
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    physics = std::make_unique<engine::PhysicsSystem>(*runtime);
    render = std::make_unique<engine::RenderWorld>(*runtime);
    auto operation = runtime->GetScenes().LoadSceneAsync(scene);
    for (int i = 0; i < 500 && !operation->IsDone(); ++i) runtime->Step(FrameSeconds);
    loaded = operation->IsDone() && !operation->Failed();
    if (!loaded) return;
    runtime->Step(FrameSeconds);
    character = engine::GameObject::Find("Character")->GetComponent<engine::CharacterControllerComponent>();
    helper = engine::GameObject::Find("MiniHelper");
    surface = engine::NavMeshSurface::Active();
    home = engine::GameObject::Find("FirstSpawnPoint")->GetTransform().Position();
    engine::GameObject* district = engine::GameObject::Find("District1");
    area = district->GetTransform().Find("Building0/Area")->GetGameObject().GetComponent<engine::BoxCollider>();
    subscriptions.Add(area->TriggerEntered().Subscribe([this](engine::Collider*) { ++entries; }));
    subscriptions.Add(area->TriggerExited().Subscribe([this](engine::Collider*) { ++exits; }));
    corners.reserve(engine::NavMesh::MaxPathPolygons);
  }
  ~LoadedTown() {
    subscriptions.Dispose();
    render.reset();
    physics.reset();
    runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
  }

  // Walks to the first building's area and back home, a frame at a time.
  void Frame() {
    const glm::vec3 target = towardsArea ? area->GetTransform().Position() : home;
    glm::vec3 to = target - character->GetTransform().Position();
    to.y = 0.f;
    if (glm::length(to) < 0.3f) {
      towardsArea = !towardsArea;
    } else {
      character->SimpleMove(glm::normalize(to) * 5.f);
    }
    surface->FindPath(helper->GetTransform().Position(), character->GetTransform().Position(), corners);
    runtime->Step(FrameSeconds);
  }

  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-town";
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::PhysicsSystem> physics;
  std::unique_ptr<engine::RenderWorld> render;
  bool loaded = false;
  engine::CharacterControllerComponent* character = nullptr;
  engine::GameObject* helper = nullptr;
  engine::NavMeshSurface* surface = nullptr;
  engine::BoxCollider* area = nullptr;
  glm::vec3 home{0.f};
  bool towardsArea = true;
  std::vector<glm::vec3> corners;
  engine::CompositeDisposable subscriptions;
  int entries = 0;
  int exits = 0;
};

void TownFrame(benchmark::State& state, const char* scene) {
  engine::SetAssetsDirectory("");
  LoadedTown town(scene);
  if (!town.loaded) {
    state.SkipWithError("the town did not load");
    return;
  }
  // Warm up: the first path and the first trip grow the buffers once.
  for (int i = 0; i < 200; ++i) town.Frame();
  const int entriesBefore = town.entries;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    town.Frame();
    ++frames;
  }
  state.counters["area_entries"] = static_cast<double>(town.entries - entriesBefore);
  state.counters["allocations_per_frame"] =
      frames > 0 ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames) : 0.0;
  state.counters["physics_steps_per_frame"] = 1;
}

// Reading, building and waking a town scene, its navigation mesh included (what the loading screen hides).
void TownLoad(benchmark::State& state, const char* scene) {
  engine::SetAssetsDirectory("");
  for (auto _ : state) {
    LoadedTown town(scene);
    if (!town.loaded) state.SkipWithError("the town did not load");
  }
}

BENCHMARK_CAPTURE(TownLoad, Town1, "Town1GameScene")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(TownFrame, Town1, "Town1GameScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TownFrame, Town2, "Town2GameScene")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
