#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_bake_file.h"
#include "engine/navigation/nav_mesh_key.h"

namespace engine {

class NavMeshData;

// The navigation meshes baked ahead of time for the shipped scenes (`scene_check bake`): every state a
// town's sources pass through as its regions open, so that no Recast build runs while the game plays.
// A scene's file, assets/navigation/<scene>.navmeshes, is read the first time the scene asks and kept.
// Main thread only, like the meshes.
class BakedNavMeshes {
 public:
  enum class Lookup {
    Found,
    NoBake,    // the scene has no (usable) file: a test's scene, or one refused with a log line
    NotBaked,  // the file has no mesh for this input: an edited scene, or a state the bake missed (the
               // first of a scene is logged)
  };

  static BakedNavMeshes& Global();

  // Fills `data` (allocated as Detour frees it) with the baked mesh of this key.
  Lookup Find(const std::string& sceneName, NavMeshKey key, NavMeshData& data, int& polygons);
  // Reads the files again on their next use (tests that write their own).
  void Forget() { _scenes.clear(); }

  static std::string FileOf(const std::string& sceneName) { return "navigation/" + sceneName + ".navmeshes"; }

 private:
  struct SceneBake {
    bool usable = false;
    bool missReported = false;
    std::vector<BakedNavMesh> meshes;  // sorted by key
  };
  SceneBake& Load(const std::string& sceneName);

  std::map<std::string, SceneBake, std::less<>> _scenes;
};

}  // namespace engine
