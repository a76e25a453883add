/*
 * Keeps the ordered list of root objects and moves their ownership in and out, setting each
 * object's scene pointer along with it.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Defined here because the unique_ptr members need the complete GameObject type to delete it.
Scene::~Scene() = default;

// The list is a copy, so attaching or detaching roots while walking it does not disturb the walk.
std::vector<GameObject*> Scene::RootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(_roots.size());
  for (const auto& root : _roots) roots.push_back(root.get());
  return roots;
}

void Scene::AttachRoot(std::unique_ptr<GameObject> root, int index) {
  root->_transform.SetParentLink(nullptr);
  root->_scene = this;
  // With three roots, index 7 becomes 3 (append) and -1 becomes 0.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, RootCount()));
  _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(at), std::move(root));
}

std::unique_ptr<GameObject> Scene::DetachRoot(const GameObject& root) {
  for (auto it = _roots.begin(); it != _roots.end(); ++it) {
    if (it->get() != &root) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    owned->_scene = nullptr;
    return owned;
  }
  throw std::logic_error("Scene::DetachRoot: not a root of " + _name);
}

void Scene::DestroyAllRoots() {
  while (!_roots.empty()) GameObject::DestroyImmediate(*_roots.front());
}

}  // namespace engine
