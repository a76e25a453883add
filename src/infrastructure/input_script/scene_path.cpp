/*
 * Converts between slash-separated name paths and scene objects: lookup matches a root by name and
 * leaves the remainder to its transform, and the reverse climbs the parents, prepending names.
 */
#include "infrastructure/input_script/scene_path.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Infrastructure::InputScript {

engine::GameObject* FindScenePath(const engine::Scene& scene, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (int i = 0; i < scene.RootCount(); ++i) {
    engine::GameObject& root = scene.GetRoot(i);
    if (root.Name() != rootName) continue;
    if (rest.empty()) return &root;
    // A miss moves on to the next root: with two roots named A, "A/B" is found under the second
    // when the first lacks B.
    if (engine::Transform* found = root.GetTransform().Find(rest)) return &found->GetGameObject();
  }
  return nullptr;
}

std::string ScenePathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    path = at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

}  // namespace Infrastructure::InputScript
