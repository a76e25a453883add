#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Infrastructure::Composition {

// Components of one scene, inactive objects included, in hierarchy order (roots in order, each pre-order).
template <class T>
std::vector<T*> FindAllInScene(const engine::Scene& scene) {
  std::vector<T*> found;
  for (engine::GameObject* root : scene.RootGameObjects()) root->GetComponentsInChildren(found, true);
  return found;
}

// The first component of the type in the scene; throws std::runtime_error naming the scene when it has
// none, since the scope cannot be built without it.
template <class T>
T& FindInScene(const engine::Scene& scene, const char* typeName = typeid(T).name()) {
  for (engine::GameObject* root : scene.RootGameObjects()) {
    if (T* component = root->GetComponentInChildren<T>(true)) return *component;
  }
  throw std::runtime_error("scene " + scene.Name() + " has no " + typeName);
}

}  // namespace Infrastructure::Composition
