#pragma once

#include <concepts>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Utils {

// Components of one type kept on one scene object and handed out again after Release. A released
// component is not reset: the user sets it up on every Get. Nothing is ever removed from the object.
// The pool belongs to (a component of) that object and goes with it.
template <class T>
requires std::derived_from<T, engine::Component>
class ComponentPool {
 public:
  ComponentPool(engine::GameObject& owner, int initialSize) : _owner(&owner) {
    for (int i = 0; i < initialSize; ++i) _components.push_back(&_owner->AddComponent<T>());
  }
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  // The most recently released component, or a new one on the object when none is free.
  T& Get() {
    if (_components.empty()) return _owner->AddComponent<T>();
    T* component = _components.back();
    _components.pop_back();
    return *component;
  }

  void Release(T& component) { _components.push_back(&component); }

  int FreeCount() const { return static_cast<int>(_components.size()); }

 private:
  engine::GameObject* _owner;
  std::vector<T*> _components;  // used as a stack: the back is the top
};

}  // namespace Utils
