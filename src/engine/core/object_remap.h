#pragma once

#include <concepts>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;
class GameObject;
class Transform;

// Original → copy for every object and component of a hierarchy copied by Instantiate.
// Map() returns the copy of something inside the copied hierarchy and the argument itself otherwise.
class ObjectRemap {
 public:
  void Add(const GameObject& original, GameObject& copy) { _objects[&original] = &copy; }
  void Add(const Component& original, Component& copy) { _components[&original] = &copy; }

  GameObject* Map(const GameObject* original) const;
  Transform* Map(const Transform* original) const;
  template <class T>
    requires std::derived_from<std::remove_const_t<T>, Component>
  std::remove_const_t<T>* Map(T* original) const {
    return static_cast<std::remove_const_t<T>*>(MapComponent(original));
  }

  // pointer = Map(pointer).
  template <class T>
  void Remap(T*& pointer) const {
    pointer = Map(pointer);
  }

  bool Contains(const GameObject& original) const { return _objects.contains(&original); }

 private:
  Component* MapComponent(const Component* original) const;

  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};

}  // namespace engine
