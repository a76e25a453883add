// The navigation mesh a town needs the moment a region is bought (China Town opened, the scenery over it
// still standing): built by Recast, as a first build was before meshes were baked, against the mesh
// the town's bake holds for that input (the key, the lookup, the copy and Detour's set-up). Either is
// a stall of the frame that opens the region; the bake's is what a player meets now. Last, what the
// town's first mesh costs with its bake file read first (once a town load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/baked_nav_meshes.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/district/district_view.h"
#include "infrastructure/component_registration.h"

namespace {

// Town1 loaded from the shipped assets, its first two districts shown and the first one's scenery
// standing: the sources as they are in the frame China Town is bought.
class OpenedRegionTown {
 public:
  OpenedRegionTown() {
    engine::SetAssetsDirectory("");
    engine::Log::SetStderrEnabled(false);
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    auto operation = _runtime.GetScenes().LoadSceneAsync("Town1GameScene");
    for (int frame = 0; frame < 1000 && !operation->IsDone(); ++frame) _runtime.Step(1.f / 60);
    std::vector<Game::District::DistrictView*> views =
        engine::GameObject::FindObjectsOfType<Game::District::DistrictView>(true);
    std::sort(views.begin(), views.end(), [](auto* a, auto* b) { return a->DistrictType() < b->DistrictType(); });
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->GetGameObject().SetActive(i < 2);
    surface = engine::GameObject::FindObjectsOfType<engine::NavMeshSurface>().at(0);
  }

  engine::NavMeshSurface* surface = nullptr;

 private:
  engine::Runtime _runtime{
      engine::RuntimeOptions{(std::filesystem::temp_directory_path() / "tokentown-bench-region").string(), "bench", 1}};
};

OpenedRegionTown& Town() {
  static OpenedRegionTown town;
  return town;
}

void RegionOpenedMeshBuiltByRecast(benchmark::State& state) {
  engine::NavMeshSurface& surface = *Town().surface;
  for (auto _ : state) {
    engine::NavMeshInput input;
    engine::NavMeshSurface::CollectInput(input);
    engine::NavMeshData data;
    const engine::NavMeshBuilder::Result result = engine::NavMeshBuilder::Build(input, surface.Settings(), data);
    engine::NavMesh mesh;
    if (!result.ok || !mesh.Load(data, result.polygons, surface.Settings())) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(mesh.PolygonCount());
  }
}
BENCHMARK(RegionOpenedMeshBuiltByRecast)->Unit(benchmark::kMillisecond);

void RegionOpenedMeshFromTheBake(benchmark::State& state) {
  engine::NavMeshSurface& surface = *Town().surface;
  int baked = 0;
  const auto sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
    if (line.starts_with("NavMesh baked: ")) ++baked;
  });
  for (auto _ : state) {
    if (!surface.Build()) state.SkipWithError("the mesh failed");
  }
  engine::Log::RemoveSink(sink);
  if (baked != static_cast<int>(state.iterations())) state.SkipWithError("the bake has no mesh for this state");
}
BENCHMARK(RegionOpenedMeshFromTheBake)->Unit(benchmark::kMillisecond);

// What the first mesh of a town costs on top: its scene's bake file read, unpacked and checked.
void TownBakeReadAndFirstMesh(benchmark::State& state) {
  engine::NavMeshSurface& surface = *Town().surface;
  for (auto _ : state) {
    engine::BakedNavMeshes::Global().Forget();
    if (!surface.Build()) state.SkipWithError("the mesh failed");
  }
}
BENCHMARK(TownBakeReadAndFirstMesh)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
