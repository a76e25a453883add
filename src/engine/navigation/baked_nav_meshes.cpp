#include "engine/navigation/baked_nav_meshes.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/assets_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

namespace {

// Far above a town's file (tens of kilobytes); anything larger is not one.
constexpr std::streamoff MaxFileBytes = 16 << 20;

enum class FileRead { Read, Missing, Failed };

FileRead ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileRead::Missing;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0 || size > MaxFileBytes) {
    error = size < 0 ? "cannot be read" : "is larger than " + std::to_string(MaxFileBytes >> 20) + " MB";
    return FileRead::Failed;
  }
  file.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot be read";
    return FileRead::Failed;
  }
  return FileRead::Read;
}

}  // namespace

BakedNavMeshes& BakedNavMeshes::Global() {
  static BakedNavMeshes bakes;
  return bakes;
}

BakedNavMeshes::SceneBake& BakedNavMeshes::Load(const std::string& sceneName) {
  if (auto known = _scenes.find(sceneName); known != _scenes.end()) return known->second;
  SceneBake& bake = _scenes[sceneName];
  // Scenes made in code (every test's own) have no file to look for.
  if (sceneName == SceneManager::InitialSceneName || sceneName == SceneManager::PersistentSceneName ||
      !IsSafeAssetName(sceneName) || AssetsDirectory().empty()) {
    return bake;
  }
  const std::string path = AssetPath(FileOf(sceneName));
  std::vector<unsigned char> bytes;
  std::string error;
  switch (ReadFile(path, bytes, error)) {
    case FileRead::Missing:
      return bake;  // a scene nobody baked: its meshes are built as they are needed
    case FileRead::Failed:
      Log::Warning("NavMesh bake " + path + " " + error + "; " + sceneName + "'s meshes are built instead");
      return bake;
    case FileRead::Read:
      break;
  }
  if (!nav_mesh_bake_file::Read(bytes, bake.meshes, error)) {
    Log::Warning("NavMesh bake " + path + " refused, " + error + "; " + sceneName + "'s meshes are built instead");
    return bake;
  }
  std::sort(bake.meshes.begin(), bake.meshes.end(),
            [](const BakedNavMesh& a, const BakedNavMesh& b) { return a.key < b.key; });
  bake.usable = true;
  return bake;
}

BakedNavMeshes::Lookup BakedNavMeshes::Find(const std::string& sceneName, NavMeshKey key, NavMeshData& data,
                                            int& polygons) {
  SceneBake& bake = Load(sceneName);
  if (!bake.usable) return Lookup::NoBake;
  const auto found = std::lower_bound(bake.meshes.begin(), bake.meshes.end(), key,
                                      [](const BakedNavMesh& mesh, NavMeshKey k) { return mesh.key < k; });
  if (found == bake.meshes.end() || found->key != key) {
    // Not a fault (the mesh is built), but the bake no longer covers the scene as it is: said once.
    if (!bake.missReported) {
      bake.missReported = true;
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key.value));
      Log::Info("NavMesh bake of " + sceneName + " has no mesh for a state of the scene (the first: key " + hex +
                "); such meshes are built. Run `scene_check bake` after changing the scene");
    }
    return Lookup::NotBaked;
  }
  const int size = static_cast<int>(found->bytes.size());
  auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (copy == nullptr) return Lookup::NotBaked;  // out of memory: the build that follows fails the same way
  std::memcpy(copy, found->bytes.data(), found->bytes.size());
  data.Reset(copy, size);
  polygons = found->polygons;
  return Lookup::Found;
}

}  // namespace engine
