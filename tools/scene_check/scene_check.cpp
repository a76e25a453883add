// Writes the town scenes and their prefabs, and checks that every scene file loads.
//
//   scene_check generate [ASSETS_DIR]   writes prefabs/*.json and scenes/*.json (default: the source tree's assets)
//   scene_check check [ASSETS_DIR]      loads every scene of scenes/ headless; exit status 1 on any error or warning,
//                                       on a slot machine's area lying on a way the player walks to collect,
//                                       on two interaction areas overlapping or on a prop standing in one
//   scene_check plan SCENE OUT.png [ASSETS_DIR]   writes a top view of a scene
//   scene_check bake [ASSETS_DIR [OUT_DIR]]     bakes the navigation meshes of ASSETS_DIR's scenes into
//                                       OUT_DIR/navigation/ (default: ASSETS_DIR, itself by default the source tree's)
//
// The scene files are generated so the two towns stay consistent with the building prefab's layout; the
// output is kept in the repository exactly as written here (CTest scene_check_scenes_regenerated).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "building_models.h"
#include "common_prefabs.h"
#include "machine_area_rule.h"
#include "nav_mesh_bake.h"
#include "overlap_rule.h"
#include "plan_view.h"
#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "infrastructure/component_registration.h"
#include "town_layout.h"

namespace {

namespace fs = std::filesystem;
using scene_gen::Json;

// The text goes to a neighbouring .tmp file, and only the rename replaces the target, so a failed
// open leaves an existing file untouched.
bool Write(const fs::path& path, const Json& json, int indent) {
  std::error_code error;
  // A failure here is not tested on its own: a missing directory shows up as the failed open
  // below, and the rename sets the error code anew.
  fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".tmp";
  {
    // The inner scope closes the file, and so flushes it, before the rename.
    std::ofstream file(temporary);
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      return false;
    }
    file << json.dump(indent) << "\n";
    if (!file) return false;
  }
  fs::rename(temporary, path, error);
  if (error) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.message().c_str());
  return !error;
}

int Generate(const fs::path& assets) {
  bool ok = true;
  // Write stands to the left of && so that it runs even after an earlier failure; one unwritable
  // file does not keep the others from being written.
  for (const auto& [name, prefab] : scene_gen::CommonPrefabs()) ok = Write(assets / "prefabs" / (name + ".json"), prefab, 2) && ok;
  // The same model lists are written out as prefabs and handed to the town builders below, so the
  // scenes and the building files come from one source.
  const std::vector<scene_gen::BuildingModel> town1 = scene_gen::Town1Models();
  const std::vector<scene_gen::BuildingModel> town2 = scene_gen::Town2Models();
  for (const auto* models : {&town1, &town2}) {
    for (const scene_gen::BuildingModel& model : *models) {
      ok = Write(assets / "prefabs" / "buildings" / (model.name + ".json"), model.prefab, 2) && ok;
    }
  }
  ok = Write(assets / "scenes" / "BootScene.json", scene_gen::BootScene(), 2) && ok;
  for (const scene_gen::TownScene& town : {scene_gen::Town1Scene(town1), scene_gen::Town2Scene(town2)}) {
    ok = Write(assets / "scenes" / (town.sceneName + ".json"), town.scene, 1) && ok;
  }
  std::printf("%s scenes and prefabs under %s\n", ok ? "wrote" : "failed to write some", assets.c_str());
  return ok ? 0 : 1;
}

// The engine's component types and the game's, as the game registers them at start.
void RegisterEngineComponents() { Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global()); }

// Loads a single scene and draws it without creating a physics system or render world, as the plan
// reads the components directly.
int Plan(const std::string& sceneName, const std::string& output, const fs::path& assets) {
  engine::SetAssetsDirectory(assets.string());
  RegisterEngineComponents();
  const fs::path temporary = fs::temp_directory_path() / "tokentown-scene-plan";
  engine::Runtime runtime(engine::RuntimeOptions{temporary.string(), "scene_check", 1});
  auto operation = runtime.GetScenes().LoadSceneAsync(sceneName);
  // Loading progresses as frames are stepped. The cap of 1000 frames, about 16.7 simulated
  // seconds, keeps a load that never completes from hanging the tool.
  for (int frame = 0; frame < 1000 && !operation->IsDone(); ++frame) runtime.Step(1.f / 60);
  if (operation->Failed()) return 1;
  // At ten pixels per world unit, a trigger area 3 units wide spans about 30 pixels.
  const bool written = scene_gen::WritePlanView(runtime.GetScenes().ActiveScene(), output, 10.f);
  std::error_code error;
  fs::remove_all(temporary, error);
  return written ? 0 : 1;
}

int Check(const fs::path& assets) {
  engine::SetAssetsDirectory(assets.string());
  RegisterEngineComponents();

  int problems = 0;
  const auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
    if (level != engine::LogLevel::Info) ++problems;
  });
  const fs::path temporary = fs::temp_directory_path() / "tokentown-scene-check";
  engine::Runtime runtime(engine::RuntimeOptions{temporary.string(), "scene_check", 1});
  engine::PhysicsSystem physics(runtime);
  engine::RenderWorld render(runtime);

  std::vector<fs::path> scenes;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(assets / "scenes", error)) {
    if (entry.path().extension() == ".json") scenes.push_back(entry.path());
  }
  std::sort(scenes.begin(), scenes.end());
  for (const fs::path& scene : scenes) {
    const std::string name = scene.stem().string();
    auto operation = runtime.GetScenes().LoadSceneAsync(name);
    for (int frame = 0; frame < 1000 && !operation->IsDone(); ++frame) runtime.Step(1.f / 60);
    runtime.Step(1.f / 60);
    if (operation->Failed()) continue;
    std::vector<engine::GameObject*> objects;
    const engine::Scene& loaded = runtime.GetScenes().ActiveScene();
    for (int i = 0; i < loaded.RootCount(); ++i) loaded.GetRoot(i).CollectHierarchy(objects, true);
    std::printf("%s: %zu objects, %zu renderers, %zu colliders\n", name.c_str(), objects.size(),
                render.MeshRenderers().size(), physics.ColliderCount());
    for (const auto& rule : {scene_gen::MachineAreasOnCollectionPaths, scene_gen::OverlappingAreasAndProps}) {
      for (const std::string& problem : rule(loaded)) {
        std::printf("%s: %s\n", name.c_str(), problem.c_str());
        ++problems;
      }
    }
  }
  engine::Log::RemoveSink(sink);
  fs::remove_all(temporary, error);
  if (problems > 0) std::printf("%d problems\n", problems);
  return problems == 0 && !scenes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const fs::path sourceAssets = fs::path(TT_SOURCE_DIR) / "assets";
  if (command == "plan" && argc > 3) return Plan(argv[2], argv[3], argc > 4 ? fs::path(argv[4]) : sourceAssets);
  const fs::path assets = argc > 2 ? fs::path(argv[2]) : sourceAssets;
  if (command == "generate") return Generate(assets);
  if (command == "check") return Check(assets);
  if (command == "bake") {
    RegisterEngineComponents();
    return scene_gen::BakeNavMeshes(assets, argc > 3 ? fs::path(argv[3]) : assets);
  }
  std::fprintf(stderr,
               "usage: scene_check generate|check [ASSETS_DIR]\n       scene_check plan SCENE OUT.png [ASSETS_DIR]\n"
               "       scene_check bake [ASSETS_DIR [OUT_DIR]]\n");
  return 2;
}
