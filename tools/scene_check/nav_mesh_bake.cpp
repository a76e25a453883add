#include "nav_mesh_bake.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/assets_path.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_bake_file.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_key.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/district/district_view.h"

namespace scene_gen {

namespace {

namespace fs = std::filesystem;
using Game::District::DistrictView;

// The states a town's navigation sources pass through, as the game shows its districts
// (DistrictsController and District): a district's view is shown once it is bought, and the scenery over the region after it
// goes once that region is bought. `open` districts are shown, in order; the sceneries of the first
// `sceneryGone` of them are gone. A scenery goes after its next district is shown: in play it stands for
// a moment while it sinks (and the next query builds the mesh meanwhile), and a town loaded with several
// districts bought shows them all before each one, in order, clears its scenery. So every count of
// sceneries gone, up to all those of the open districts but the last, is a state a query may see.
struct TownState {
  int open;
  int sceneryGone;
};

std::vector<TownState> StatesOf(int districts) {
  std::vector<TownState> states;
  for (int open = 1; open <= districts; ++open) {
    for (int gone = 0; gone < open; ++gone) states.push_back({open, gone});
  }
  return states;
}

void Show(const std::vector<DistrictView*>& views, TownState state) {
  for (int i = 0; i < static_cast<int>(views.size()); ++i) {
    DistrictView& view = *views[static_cast<std::size_t>(i)];
    view.GetGameObject().SetActive(i < state.open);
    // The last district's scenery is the gate to the next town, which goes with the town.
    if (view.nextRegionOverlappingObjects != nullptr) {
      view.nextRegionOverlappingObjects->SetActive(i >= state.sceneryGone);
    }
  }
}

// Adds the mesh of the sources as they are now, unless one of the same input is there already.
bool BakeCurrent(const engine::NavMeshSettings& settings, std::vector<engine::BakedNavMesh>& meshes) {
  engine::NavMeshInput input;
  engine::NavMeshSurface::CollectInput(input);
  const engine::NavMeshKey key = engine::NavMeshKeyOf(input, settings);
  if (std::any_of(meshes.begin(), meshes.end(), [&](const engine::BakedNavMesh& mesh) { return mesh.key == key; })) {
    return true;
  }
  engine::NavMeshData data;
  const engine::NavMeshBuilder::Result result = engine::NavMeshBuilder::Build(input, settings, data);
  if (!result.ok) {
    std::fprintf(stderr, "a navigation mesh failed to build: %s\n", result.error.c_str());
    return false;
  }
  meshes.push_back(engine::BakedNavMesh{key, result.polygons, {data.Data(), data.Data() + data.Size()}});
  return true;
}

bool WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  fs::rename(temporary, path, error);
  if (error) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.message().c_str());
  return !error;
}

// Loads the scene and bakes each of its states; false on a failure, `meshes` empty for a scene without
// a surface.
bool BakeScene(engine::Runtime& runtime, const std::string& name, std::vector<engine::BakedNavMesh>& meshes,
               int& states) {
  auto operation = runtime.GetScenes().LoadSceneAsync(name);
  for (int frame = 0; frame < 1000 && !operation->IsDone(); ++frame) runtime.Step(1.f / 60);
  if (!operation->IsDone() || operation->Failed()) {
    std::fprintf(stderr, "%s did not load\n", name.c_str());
    return false;
  }
  const std::vector<engine::NavMeshSurface*> surfaces = engine::GameObject::FindObjectsOfType<engine::NavMeshSurface>();
  if (surfaces.empty()) return true;
  const engine::NavMeshSettings settings = surfaces.back()->Settings();

  // As loaded: the surface builds once the scene is complete, before the game hides anything.
  if (!BakeCurrent(settings, meshes)) return false;
  states = 1;
  std::vector<DistrictView*> views = engine::GameObject::FindObjectsOfType<DistrictView>(true);
  std::stable_sort(views.begin(), views.end(),
                   [](const DistrictView* a, const DistrictView* b) { return a->DistrictType() < b->DistrictType(); });
  for (const TownState state : StatesOf(static_cast<int>(views.size()))) {
    Show(views, state);
    if (!BakeCurrent(settings, meshes)) return false;
    ++states;
  }
  std::sort(meshes.begin(), meshes.end(),
            [](const engine::BakedNavMesh& a, const engine::BakedNavMesh& b) { return a.key < b.key; });
  return true;
}

}  // namespace

int BakeNavMeshes(const fs::path& assets, const fs::path& out) {
  engine::SetAssetsDirectory(assets.string());
  std::vector<fs::path> scenes;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(assets / "scenes", error)) {
    if (entry.path().extension() == ".json") scenes.push_back(entry.path());
  }
  std::sort(scenes.begin(), scenes.end());
  const fs::path temporary = fs::temp_directory_path() / "tokentown-nav-mesh-bake";
  bool ok = !scenes.empty();
  {
    engine::Runtime runtime(engine::RuntimeOptions{temporary.string(), "scene_check", 1});
    for (const fs::path& scene : scenes) {
      const std::string name = scene.stem().string();
      std::vector<engine::BakedNavMesh> meshes;
      int states = 0;
      if (!BakeScene(runtime, name, meshes, states)) {
        ok = false;
        continue;
      }
      if (meshes.empty()) continue;
      std::size_t tiles = 0;
      for (const engine::BakedNavMesh& mesh : meshes) tiles += mesh.bytes.size();
      const std::vector<unsigned char> file = engine::nav_mesh_bake_file::Write(meshes);
      const fs::path path = out / "navigation" / (name + ".navmeshes");
      ok = WriteFile(path, file) && ok;
      std::printf("%s: %d states, %zu meshes, %zu bytes of tiles packed into %zu\n", name.c_str(), states,
                  meshes.size(), tiles, file.size());
    }
  }
  fs::remove_all(temporary, error);
  return ok ? 0 : 1;
}

}  // namespace scene_gen
