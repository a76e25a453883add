/*
 * Answers lookups in the two tables that Add fills. A miss hands the argument back with its const
 * removed, and null stays null.
 */
#include "engine/core/object_remap.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

GameObject* ObjectRemap::Map(const GameObject* original) const {
  if (original == nullptr) return nullptr;
  const auto found = _objects.find(original);
  return found != _objects.end() ? found->second : const_cast<GameObject*>(original);
}

Transform* ObjectRemap::Map(const Transform* original) const {
  if (original == nullptr) return nullptr;
  // Goes through the owning object, so transforms need no table entry of their own here.
  return &Map(&original->GetGameObject())->GetTransform();
}

Component* ObjectRemap::MapComponent(const Component* original) const {
  if (original == nullptr) return nullptr;
  const auto found = _components.find(original);
  return found != _components.end() ? found->second : const_cast<Component*>(original);
}

}  // namespace engine
