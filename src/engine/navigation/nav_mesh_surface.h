#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/reactive/disposable.h"

namespace engine {

class NavMeshInput;
class SceneReader;

// The navigation mesh of the loaded scenes, built from every active NavMeshSource: once when a scene
// has loaded (every object awake), and again before the first query after a source was switched on or
// off. Queries go through the surface so they always see the current mesh; Active() is the surface game
// code asks when it has no reference of its own.
class NavMeshSurface final : public ComponentOf<NavMeshSurface> {
 public:
  // The most recently enabled surface, or nullptr.
  static NavMeshSurface* Active();

  const NavMeshSettings& Settings() const { return _settings; }
  void SetSettings(const NavMeshSettings& settings);

  // Builds from the active sources now; false (logged) when the build fails or there is no ground. A
  // scene with baked meshes (BakedNavMeshes) takes the one baked for this very input and settings.
  bool Build();
  // What a build is made from: every enabled source of the loaded scenes, in their hierarchies' order.
  static void CollectInput(NavMeshInput& input);
  // Whether the mesh is as the sources are now.
  bool IsUpToDate() const;
  // The mesh, rebuilt first if a source changed.
  const NavMesh& GetNavMesh();
  int BuildCount() const { return _buildCount; }
  // Whether a query now sees the mesh that BuildCount() `buildCount` named: nothing built since, and no
  // source changed that would make the next query build. Same mesh, same points: same answer.
  bool IsSameMesh(int buildCount) const { return IsUpToDate() && _buildCount == buildCount; }

  NavPathStatus FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners);
  std::optional<NavMeshRaycastHit> Raycast(glm::vec3 from, glm::vec3 to);
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance);

  static void ReadSceneFields(const SceneReader& reader, NavMeshSurface& surface);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Loads the scene's baked mesh of this input; false (a build follows) when it has none.
  bool LoadBaked(const NavMeshInput& input);

  NavMeshSettings _settings;
  NotCopied<std::unique_ptr<NavMesh>> _mesh;
  NotCopied<Disposable> _sceneLoaded;
  std::uint64_t _builtGeneration = 0;
  bool _built = false;
  int _buildCount = 0;
};

}  // namespace engine
