/*
 * Ties each navigation component's scene name to the function that fills its fields; the surface
 * brings its own, while the source's reader is defined here and works through the public setters.
 */
#include "engine/navigation/register_navigation_components.h"

#include "engine/core/component_registry.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

namespace {

void ReadNavMeshSource(const SceneReader& reader, NavMeshSource& source) {
  source.SetKind(reader.GetEnum("kind", {{"Ground", NavMeshSourceKind::Ground}, {"Obstacle", NavMeshSourceKind::Obstacle}},
                                source.Kind()));
  source.SetCenter(reader.GetVec3("center", source.Center()));
  const glm::vec3 size = reader.GetVec3("size", source.Size());
  // One bad axis is enough: (4, 0, 4) fails, as does NaN. AddBox would ignore such a box.
  if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f)) reader.Fail("size", "must be greater than 0");
  source.SetSize(size);
}

}  // namespace

void RegisterNavigationComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSurface>("NavMeshSurface", NavMeshSurface::ReadSceneFields);
  registry.Register<NavMeshSource>("NavMeshSource", ReadNavMeshSource);
}

}  // namespace engine
