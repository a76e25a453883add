/*
 * Keeps one navigation mesh in step with the enabled sources and answers queries from it. Queries
 * go through GetNavMesh, which builds first when the settings or the source generation have
 * changed since the last build. Build gathers the sources' geometry, looks for a baked mesh with
 * the same key and runs the full build only when that gives nothing. Enabled surfaces also sit in
 * a shared list, from which Active() picks.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_reader.h"
#include "engine/navigation/baked_nav_meshes.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_key.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {

namespace {

// In the order they were enabled. The pointers own nothing, so a surface has to take itself out in
// OnDisable.
std::vector<NavMeshSurface*>& EnabledSurfaces() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

}  // namespace

// With A and then B enabled this is B; once B is disabled it is A again.
NavMeshSurface* NavMeshSurface::Active() { return EnabledSurfaces().empty() ? nullptr : EnabledSurfaces().back(); }

void NavMeshSurface::SetSettings(const NavMeshSettings& settings) {
  _settings = settings;
  // Settings are not part of the source generation, so the flag is what makes the next query build
  // with the new ones.
  _built = false;
}

void NavMeshSurface::OnEnable() {
  EnabledSurfaces().push_back(this);
  // Built when the scene is complete; built on the first query if it is never loaded from a file.
  // (A listener before this one may have queried, and so built, already.)
  *_sceneLoaded = Runtime::Current().GetScenes().SceneLoaded().Subscribe([this](Scene*) {
    if (!IsUpToDate()) Build();
  });
}

void NavMeshSurface::OnDisable() {
  std::erase(EnabledSurfaces(), this);
  // The handler captures `this`, so it must not outlive the time the surface is enabled.
  _sceneLoaded->Dispose();
}

// A source's SetKind, SetCenter and SetSize do not touch the generation; after those, call Build()
// to bring the mesh up to date.
bool NavMeshSurface::IsUpToDate() const { return _built && _builtGeneration == NavMeshSource::Generation(); }

void NavMeshSurface::CollectInput(NavMeshInput& input) {
  for (const NavMeshSource* source : GameObject::FindObjectsOfType<NavMeshSource>()) {
    if (source->Enabled()) source->AddTo(input);
  }
}

bool NavMeshSurface::Build() {
  // Created once and refilled by later builds, so a reference from GetNavMesh() goes on to show
  // the newer mesh.
  if (!*_mesh) *_mesh = std::make_unique<NavMesh>();
  // Recorded before the outcome is known: a failed build counts as built too, so queries do not
  // repeat it each time until a source is switched or the settings change.
  _built = true;
  _builtGeneration = NavMeshSource::Generation();
  ++_buildCount;
  NavMeshInput input;
  CollectInput(input);
  if (input.GroundTriangleCount() == 0) {
    Log::Warning("NavMeshSurface " + GetGameObject().Name() + ": no ground to build a navigation mesh on");
    (*_mesh)->Clear();
    return false;
  }
  if (LoadBaked(input)) return true;
  return (*_mesh)->Build(input, _settings);
}

bool NavMeshSurface::LoadBaked(const NavMeshInput& input) {
  const std::string& scene = GetGameObject().GetScene().Name();
  // Computed from the geometry just collected, so a bake made from other geometry or settings is
  // not picked up.
  const NavMeshKey key = NavMeshKeyOf(input, _settings);
  NavMeshData data;
  int polygons = 0;
  switch (BakedNavMeshes::Global().Find(scene, key, data, polygons)) {
    // Neither is an error: the caller goes on to a full build, as it does when Load below refuses
    // the data.
    case BakedNavMeshes::Lookup::NoBake:
    case BakedNavMeshes::Lookup::NotBaked:
      return false;
    case BakedNavMeshes::Lookup::Found:
      break;
  }
  if (!(*_mesh)->Load(data, polygons, _settings)) return false;
  Log::Info("NavMesh baked: " + std::to_string(polygons) + " polygons from " + std::to_string(input.TriangleCount()) +
            " triangles");
  return true;
}

const NavMesh& NavMeshSurface::GetNavMesh() {
  // The result can be ignored: Build creates the mesh object before anything can fail.
  if (!IsUpToDate()) Build();
  return **_mesh;
}

NavPathStatus NavMeshSurface::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
  return GetNavMesh().FindPath(from, to, corners);
}

std::optional<NavMeshRaycastHit> NavMeshSurface::Raycast(glm::vec3 from, glm::vec3 to) {
  return GetNavMesh().Raycast(from, to);
}

std::optional<glm::vec3> NavMeshSurface::SamplePosition(glm::vec3 point, float maxDistance) {
  return GetNavMesh().SamplePosition(point, maxDistance);
}

// agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight.
void NavMeshSurface::ReadSceneFields(const SceneReader& reader, NavMeshSurface& surface) {
  // Starts from the present settings and passes each as the fallback for its own field.
  NavMeshSettings settings = surface.Settings();
  settings.agentRadius = reader.GetFloat("agentRadius", settings.agentRadius);
  settings.agentHeight = reader.GetFloat("agentHeight", settings.agentHeight);
  settings.agentMaxClimb = reader.GetFloat("agentMaxClimb", settings.agentMaxClimb);
  settings.agentMaxSlopeDegrees = reader.GetFloat("agentMaxSlope", settings.agentMaxSlopeDegrees);
  settings.cellSize = reader.GetFloat("cellSize", settings.cellSize);
  settings.cellHeight = reader.GetFloat("cellHeight", settings.cellHeight);
  // Written as negations so that a NaN, for which every comparison is false, is rejected too.
  if (!(settings.cellSize > 0.f)) reader.Fail("cellSize", "must be greater than 0");
  if (!(settings.cellHeight > 0.f)) reader.Fail("cellHeight", "must be greater than 0");
  if (!(settings.agentRadius >= 0.f)) reader.Fail("agentRadius", "must not be negative");
  if (!(settings.agentHeight > 0.f)) reader.Fail("agentHeight", "must be greater than 0");
  surface.SetSettings(settings);
}

}  // namespace engine
