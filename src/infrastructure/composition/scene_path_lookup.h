#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Infrastructure::Composition {

// The object at `path` ("Templates/Token": a root's name, then child names) of the scene, inactive ones
// included; throws std::runtime_error naming the scene and the path when there is none.
inline engine::GameObject& FindObjectAtPath(const engine::Scene& scene, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (engine::GameObject* root : scene.RootGameObjects()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return *root;
    if (engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return found->GetGameObject();
  }
  throw std::runtime_error("scene " + scene.Name() + " has no " + std::string(path));
}

// The component of the type on the object at `path`; throws std::runtime_error when either is missing.
template <class T>
T& FindAtPath(const engine::Scene& scene, std::string_view path) {
  if (T* component = FindObjectAtPath(scene, path).GetComponent<T>()) return *component;
  throw std::runtime_error("scene " + scene.Name() + " has no " + typeid(T).name() + " at " + std::string(path));
}

}  // namespace Infrastructure::Composition
