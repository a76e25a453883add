#pragma once

#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
// One address per component class, to tell a component's exact class without walking the hierarchy.
template <class T>
const void* ComponentTypeKey() {
  static const char key = 0;
  return &key;
}
}  // namespace detail

class GameObject;
class ObjectRemap;
class Transform;

// Behaviour attached to a GameObject. The object owns it; hooks run on the main thread:
//   Awake     once, when the object is (or first becomes) active in the hierarchy;
//   OnEnable  each time the component becomes enabled on an object active in the hierarchy;
//   Start     once, before the first frame after it was first enabled;
//   OnDisable each time it stops being enabled and active (also just before OnDestroy);
//   OnDestroy when it or its object is destroyed, if Awake ran.
// An exception escaping a hook is logged as an error; the other hooks still run.
//
// Derive from ComponentOf<Derived> (not from Component) so Instantiate can copy it. The object is not
// attached yet while the constructor runs: reach GetGameObject()/GetTransform() from Awake on.
class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // OnEnable has run and OnDisable not yet: IsActiveAndEnabled() as the component's own hooks last saw
  // it, read from the component alone. For loops over many components every step, which would
  // otherwise reach into each one's object only to ask.
  bool IsEnabledInHierarchy() const { return _enableCalled; }
  // Destroy() was called for it or its object and it has not gone yet, or it is being destroyed now.
  bool IsDestroying() const { return _destroyQueued || _destroying; }

  // A copy for Instantiate: the copy constructor's result, not yet attached. ComponentOf provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on the copies after Instantiate: point fields that refer to objects or components of the
  // copied hierarchy at their copies (remap.Remap(_target)). References outside the hierarchy stay.
  virtual void RemapReferences(const ObjectRemap& /*remap*/) {}
  // The exact class of this component (ComponentOf provides it); nullptr for a class that derives from
  // Component directly.
  virtual const void* ExactTypeKey() const { return nullptr; }

 protected:
  Component() = default;
  // A copy starts detached with a fresh lifecycle; only the enabled switch carries over.
  Component(const Component& other) : _enabled(other._enabled) {}

 private:
  friend class GameObject;
  friend class ComponentLifecycle;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _started = false;
  bool _startQueued = false;
  bool _destroyQueued = false;
  bool _destroying = false;
};

// CRTP base giving Instantiate a copy through Derived's copy constructor. Base may be another abstract
// component class (itself deriving from Component). Members that must not be copied (subscriptions,
// handles) can be wrapped in engine::NotCopied<T>. A component that cannot be copied at all is skipped
// by Instantiate with an error in the log.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  static_assert(std::is_base_of_v<Component, Base>, "ComponentOf's base must be a Component");

 public:
  using Base::Base;
  using ComponentOfBase = Base;

  const void* ExactTypeKey() const override { return detail::ComponentTypeKey<Derived>(); }

  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      return nullptr;
    }
  }
};

// The component as a T, or nullptr. Lookups by class run per element and frame (a UI pass asks every
// element for its RectTransform): a final class that derives from ComponentOf<T> is told by its key, one
// comparison, instead of dynamic_cast's walk through the class hierarchy.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_final_v<T> && requires { typename T::ComponentOfBase; }) {
    if constexpr (std::is_base_of_v<ComponentOf<T, typename T::ComponentOfBase>, T>) {
      return component->ExactTypeKey() == detail::ComponentTypeKey<T>() ? static_cast<T*>(component) : nullptr;
    }
  }
  return dynamic_cast<T*>(component);
}

}  // namespace engine
