#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// One component of a scene object as the files describe it, prefab overrides merged in.
struct SceneComponentEntry {
  std::string type;
  nlohmann::json fields;  // object; "type" removed, "enabled" kept for the loader
  std::string file;       // where the entry was written
  std::string pointer;    // JSON pointer of the entry in that file
  // Fields a prefab override set: field → "<file> <pointer>" of the override.
  std::map<std::string, std::string, std::less<>> overriddenFields;
};

// One scene object, its parent given by index into SceneDocument::objects (parents come first).
struct SceneObjectEntry {
  std::string name;
  std::string path;  // "District1/Building0/Area"
  int parent = -1;   // -1: a root of the scene
  bool active = true;
  glm::vec3 position{0.f};
  glm::vec3 eulerDegrees{0.f};
  glm::vec3 scale{1.f};
  std::vector<SceneComponentEntry> components;
  std::string file;
  std::string pointer;
};

// A scene file read and its prefabs expanded: every object of the scene in pre-order, ready to build.
//
// The file format (JSON):
//   { "objects": [ <object>, ... ] }
//   <object>    = { "name": "Area", "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler
//                   degrees), "scale": [x, y, z] or s, "components": [ <component>, ... ],
//                   "children": [ <object>, ... ] }
//               | { "prefab": "buildings/Building", "name": "Building0", ...the same keys, which override
//                   the prefab root's transform and active flag and add components and children...,
//                   "overrides": [ <override>, ... ] }
//   <component> = { "type": "MeshRenderer", "enabled": true, ...fields the type reads... }
//   <override>  = { "path": "Model/Body" (from the instance's root; "" for the root itself),
//                   "active": false, "position": [...], "rotation": [...], "scale": [...],
//                   "components": { "MeshRenderer": { "color": "#ff0000" }, "BoxCollider#1": {...} },
//                   "addComponents": [ <component>, ... ], "addChildren": [ <object>, ... ] }
// A prefab file (assets/prefabs/<name>.json) holds one <object>, the prefab's root. References
// ({"ref": "A/B"}) are paths from the scene's roots in a scene file, and from the prefab's root in a
// prefab file ("." is the root itself); overrides are written in the scene file, so theirs are scene paths.
// "Type#n" in an override's components names the n-th component of that type (from 0).
class SceneDocument {
 public:
  // Reads a prefab file's text by prefab name; throws SceneFileError when it cannot.
  using PrefabSource = std::function<const nlohmann::json&(const std::string& prefabName, std::string& fileName)>;

  // Throws SceneFileError naming the file and the place for anything it cannot use; unknown keys are
  // collected as warnings.
  static SceneDocument Parse(std::string_view text, const std::string& fileName, const PrefabSource& prefabs);
  // Parses JSON text; throws SceneFileError with the line and column of a syntax error.
  static nlohmann::json ParseJson(std::string_view text, const std::string& fileName);
  // Reads a whole file (at most MaxFileBytes); throws SceneFileError when it is missing or unreadable.
  static std::string ReadFile(const std::string& path);

  static constexpr std::size_t MaxFileBytes = 32u << 20;
  static constexpr int MaxPrefabDepth = 16;

  std::vector<SceneObjectEntry> objects;
  std::vector<std::string> warnings;
};

}  // namespace engine
