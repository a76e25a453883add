#pragma once

#include <string>

#include "engine/navigation/nav_mesh_input.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

// Detour's packed data of one navigation-mesh tile, allocated by Detour. A dtNavMesh takes it over
// with Release(); otherwise it is freed here.
class NavMeshData {
 public:
  NavMeshData() = default;
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  void Reset(unsigned char* data, int size);
  unsigned char* Release();
  unsigned char* Data() const { return _data; }
  int Size() const { return _size; }

 private:
  unsigned char* _data = nullptr;
  int _size = 0;
};

// Runs Recast's pipeline over the input (voxelise, filter, erode by the agent, partition, trace
// polygons, detail heights) and packs the result for Detour as a single tile. The shipped scenes' meshes
// are baked with it ahead of time (`scene_check bake`): a change to what it makes, here or in Recast,
// fails CTest scene_check_nav_meshes_baked until they are baked again.
class NavMeshBuilder {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // why it failed, for the log line
    int polygons = 0;
  };

  static Result Build(const NavMeshInput& input, const NavMeshSettings& settings, NavMeshData& data);
};

}  // namespace engine
