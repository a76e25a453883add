#pragma once

#include <concepts>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_remap.h"
#include "engine/core/transform.h"
#include "engine/reactive/disposable.h"

namespace engine {

class Scene;

// A scene object: a name, a Transform, components and an active switch. Objects are owned by the
// hierarchy (a root by its scene, a child by its parent), so they are created and destroyed through the
// static functions here and always handled by reference or pointer. Needs a current Runtime.
//
// Destruction runs parent-first: every object of the subtree, pre-order, gets OnDisable/OnDestroy on its
// components (in the order they were added), then its AddDisposable subscriptions are disposed; only when
// all hooks of the subtree ran is its memory freed, so hooks may still look at parents and children.
class GameObject {
  struct Key {
    explicit Key() = default;
  };

 public:
  GameObject(Key, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // A new active object under `parent`, or a root of the active scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // A deep copy (name, active switches, local transforms, components, children) placed under `parent`
  // (nullptr: a root of the active scene) with the prototype's local transform values. References between
  // objects of the copied hierarchy are remapped to the copies (Component::RemapReferences); Awake and
  // OnEnable run on the copies only after the whole copy exists.
  static GameObject& Instantiate(const GameObject& prototype, Transform* parent = nullptr);
  // The same, handing back the original → copy map.
  static GameObject& Instantiate(const GameObject& prototype, Transform* parent, ObjectRemap& remap);
  // Copies the component's whole object and returns the copy's matching component.
  template <class T>
    requires std::derived_from<T, Component>
  static T& Instantiate(const T& prototype, Transform* parent = nullptr);

  // Destroyed at the end of the current frame (Runtime::Step's last stage). Calling it again is harmless.
  static void Destroy(GameObject& object);
  static void Destroy(Component& component);
  // Destroyed now. Do not use on an object whose hooks are running further up the call stack.
  static void DestroyImmediate(GameObject& object);
  static void DestroyImmediate(Component& component);

  // Active objects only, searched across loaded scenes in order; nullptr when none.
  static GameObject* Find(std::string_view name);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  // The scene holding this object's root.
  Scene& GetScene() const;

  void SetActive(bool active);
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  bool IsDestroying() const { return _destroyQueued || _destroying; }

  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object and its descendants, pre-order; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  int ComponentCount() const { return static_cast<int>(_components.size()); }
  Component& GetComponentAt(int index) const { return *_components.at(static_cast<std::size_t>(index)); }

  // Disposed when this object is destroyed (after its components' OnDestroy).
  void AddDisposable(Disposable disposable) { _disposables.Add(std::move(disposable)); }
  // Moves this object's root into the persistent scene, which no scene unload touches.
  void DontDestroyOnLoad();

  // Every object of the hierarchy under and including this one, pre-order.
  void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const;

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class ComponentLifecycle;

  // Places a detached object under parent (or as a root of the active scene) and runs its activation.
  static GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
  static std::unique_ptr<GameObject> CopyHierarchy(const GameObject& prototype, ObjectRemap& remap);
  void AttachComponent(std::unique_ptr<Component> component);
  // Brings _activeInHierarchy of this subtree in line with the switches above it, then runs the hooks the
  // change causes. Flags change first for the whole subtree, so hooks see the hierarchy as it now is.
  void RefreshActiveInHierarchy();
  void MarkActivation(std::vector<GameObject*>& changed, bool active);
  // Awake / OnEnable / Start queueing as far as the component's state allows; safe to repeat.
  void ActivateComponent(Component& component);
  static void DeactivateComponent(Component& component);
  void RunDestroyHooks();
  void ForgetQueued();
  static void CollectAll(std::vector<GameObject*>& out, bool includeInactive);

  std::string _name;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  CompositeDisposable _disposables;
  Scene* _scene = nullptr;  // set on roots; children ask their root
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyQueued = false;
  bool _destroying = false;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T& added = *component;
  AttachComponent(std::move(component));
  return added;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : _components) {
    if (auto* match = ComponentCast<T>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : _components) {
    if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (int i = 0; i < _transform.ChildCount(); ++i) {
    if (T* found = _transform.GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents(out);
  for (int i = 0; i < _transform.ChildCount(); ++i) {
    _transform.GetChild(i).GetGameObject().GetComponentsInChildren(out, includeInactive);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* at = &_transform; at != nullptr; at = at->Parent()) {
    const GameObject& object = at->GetGameObject();
    if (!includeInactive && !object._activeInHierarchy) continue;
    if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
  requires std::derived_from<T, Component>
T& GameObject::Instantiate(const T& prototype, Transform* parent) {
  ObjectRemap remap;
  Instantiate(prototype.GetGameObject(), parent, remap);
  T* copy = remap.Map(&prototype);
  if (copy == &prototype) throw std::logic_error("Instantiate: the component could not be copied");
  return *copy;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  std::vector<GameObject*> objects;
  CollectAll(objects, includeInactive);
  for (GameObject* object : objects) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<GameObject*> objects;
  CollectAll(objects, includeInactive);
  std::vector<T*> out;
  for (GameObject* object : objects) object->GetComponents(out);
  return out;
}

}  // namespace engine
