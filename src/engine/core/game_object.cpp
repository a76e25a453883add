/*
 * Creates, copies, switches and destroys the objects of the scene hierarchy, and decides when
 * their component hooks run. Create and Instantiate both end in Adopt, which hands the object to a
 * parent or the active scene before its activation is worked out. An activation change first sets
 * flags across the subtree, then calls hooks from a scratch list shared through the runtime's
 * ComponentLifecycle. Hooks may re-enter this code, so the activation and destroy loops go by
 * index and test the state flags again. Destruction marks objects, runs their hooks, drops their
 * queue entries and only then releases memory.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component_lifecycle.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

namespace {

ComponentLifecycle& Lifecycle() { return Runtime::Current().GetLifecycle(); }

}  // namespace

GameObject::GameObject(Key, std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  // Taken before the move below, which leaves the unique_ptr empty while the object itself stays
  // at the same address.
  GameObject& adopted = *object;
  if (parent != nullptr) {
    parent->AttachChild(std::move(object), parent->ChildCount());
  } else {
    Scene& scene = Runtime::Current().GetScenes().ActiveScene();
    scene.AttachRoot(std::move(object), scene.RootCount());
  }
  adopted.RefreshActiveInHierarchy();
  return adopted;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Adopt(std::make_unique<GameObject>(Key{}, std::move(name)), parent);
}

std::unique_ptr<GameObject> GameObject::CopyHierarchy(const GameObject& prototype, ObjectRemap& remap) {
  auto copy = std::make_unique<GameObject>(Key{}, prototype._name);
  copy->_activeSelf = prototype._activeSelf;
  prototype._transform.Settle();
  copy->_transform._localPosition = prototype._transform._localPosition;
  copy->_transform._localRotation = prototype._transform._localRotation;
  copy->_transform._localScale = prototype._transform._localScale;
  remap.Add(prototype, *copy);
  for (const auto& component : prototype._components) {
    if (component->_destroying) continue;
    std::unique_ptr<Component> clone = component->Clone();
    if (!clone) {
      Log::Error("Instantiate: a component of " + prototype._name + " cannot be copied and was left out");
      continue;
    }
    clone->_gameObject = copy.get();
    remap.Add(*component, *clone);
    // Added directly, not through AttachComponent, so neither Awake nor OnEnable can run on a
    // half-built copy.
    copy->_components.push_back(std::move(clone));
  }
  for (const auto& child : prototype._transform._children) {
    if (child->_destroying) continue;
    copy->_transform.AttachChild(CopyHierarchy(*child, remap), copy->_transform.ChildCount());
  }
  return copy;
}

GameObject& GameObject::Instantiate(const GameObject& prototype, Transform* parent) {
  ObjectRemap remap;
  return Instantiate(prototype, parent, remap);
}

GameObject& GameObject::Instantiate(const GameObject& prototype, Transform* parent, ObjectRemap& remap) {
  std::unique_ptr<GameObject> copy = CopyHierarchy(prototype, remap);
  std::vector<GameObject*> copied;
  // Inactive objects must be included: the detached copy still has _activeInHierarchy false, so
  // asking for active objects only would collect nothing and leave its references unmapped.
  copy->CollectHierarchy(copied, true);
  // Every reference points at the copies before any hook of the copy can follow one.
  for (GameObject* object : copied) {
    for (const auto& component : object->_components) {
      InvokeGuarded("RemapReferences", [&] { component->RemapReferences(remap); });
    }
  }
  return Adopt(std::move(copy), parent);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

// Sets flags and records objects parent-first without calling hooks, so the child list can't
// change under the loop. Example: switching off P, with child C on and child D off by its own
// switch, records P and C; D and everything below it are skipped, being inactive already.
void GameObject::MarkActivation(std::vector<GameObject*>& changed, bool active) {
  _activeInHierarchy = active;
  changed.push_back(this);
  for (const auto& child : _transform._children) {
    // Children switched off themselves stay inactive either way.
    if (child->_activeSelf && child->_activeInHierarchy != active) child->MarkActivation(changed, active);
  }
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform.Parent();
  const bool shouldBeActive = _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
  if (shouldBeActive == _activeInHierarchy) return;

  std::vector<GameObject*>& scratch = Lifecycle().ActivationScratch();
  // The scratch list works as a stack. A hook that switches another object re-enters here, appends
  // its own slice after this one and trims it again before returning, so positions begin to end
  // stay valid even if the vector reallocates.
  const std::size_t begin = scratch.size();
  MarkActivation(scratch, shouldBeActive);
  const std::size_t end = scratch.size();
  // Indexed, and re-checked per object: a hook may switch or destroy objects of this very slice.
  for (std::size_t i = begin; i < end; ++i) {
    GameObject* object = scratch[i];
    if (object == nullptr || object->_destroying) continue;
    for (std::size_t c = 0; c < object->_components.size(); ++c) {
      Component& component = *object->_components[c];
      // Reads the object's present flag instead of shouldBeActive, since an earlier hook in this
      // pass may have switched the object back.
      if (object->_activeInHierarchy) {
        object->ActivateComponent(component);
      } else {
        DeactivateComponent(component);
      }
    }
  }
  scratch.resize(begin);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached._gameObject = this;
  _components.push_back(std::move(component));
  // On an inactive object the component just waits: its Awake comes when RefreshActiveInHierarchy
  // later turns the object on.
  if (_activeInHierarchy && !_destroying) ActivateComponent(attached);
}

void GameObject::ActivateComponent(Component& component) {
  if (!_activeInHierarchy || _destroying || component.IsDestroying()) return;
  if (!component._awoken) {
    // Set before the hook runs, so an Awake that re-enters activation, for instance by toggling
    // its object, is not called a second time.
    component._awoken = true;
    ComponentLifecycle::CallHook(component, &Component::Awake, "Awake");
  }
  // Awake may have switched the object or the component off.
  if (!_activeInHierarchy || !component._enabled || component._enableCalled || component.IsDestroying()) return;
  component._enableCalled = true;
  ComponentLifecycle::CallHook(component, &Component::OnEnable, "OnEnable");
  // _started is tested so that a component switched off and on again after its Start is not queued
  // for another one.
  if (!component._started) Lifecycle().QueueStart(component);
}

void GameObject::DeactivateComponent(Component& component) {
  if (!component._enableCalled) return;
  // OnDisable is paired with an earlier OnEnable through this flag. Clearing it before the call
  // keeps a nested deactivation from running OnDisable twice.
  component._enableCalled = false;
  ComponentLifecycle::CallHook(component, &Component::OnDisable, "OnDisable");
}

void GameObject::Destroy(GameObject& object) {
  if (object.IsDestroying()) return;
  // This flag makes IsDestroying true at once, so a repeated Destroy returns early and the object
  // is queued once, while _destroying stays false until the hooks run.
  object._destroyQueued = true;
  Lifecycle().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
  if (component.IsDestroying()) return;
  component._destroyQueued = true;
  Lifecycle().QueueDestroy(component);
}

// With components A and B the order is OnDisable A, OnDisable B, OnDestroy A, OnDestroy B, then
// the subscriptions, then the children. _destroying is set first so that a component added by one
// of these hooks is not activated. A component that never had Awake gets no OnDestroy.
void GameObject::RunDestroyHooks() {
  _destroying = true;
  for (std::size_t c = 0; c < _components.size(); ++c) DeactivateComponent(*_components[c]);
  for (std::size_t c = 0; c < _components.size(); ++c) {
    Component& component = *_components[c];
    if (component._destroying) continue;
    component._destroying = true;
    if (component._awoken) ComponentLifecycle::CallHook(component, &Component::OnDestroy, "OnDestroy");
  }
  _disposables.Dispose();
  for (std::size_t i = 0; i < _transform._children.size(); ++i) {
    GameObject& child = *_transform._children[i];
    if (!child._destroying) child.RunDestroyHooks();
  }
}

// Walks the whole subtree while it is still allocated, so that the lifecycle is told about each
// object and component before its address becomes invalid.
void GameObject::ForgetQueued() {
  ComponentLifecycle& lifecycle = Lifecycle();
  lifecycle.Forget(*this);
  for (const auto& component : _components) lifecycle.Forget(*component);
  for (const auto& child : _transform._children) child->ForgetQueued();
}

void GameObject::DestroyImmediate(GameObject& object) {
  // Tests only _destroying, not IsDestroying(), so an object already queued by Destroy can still
  // be destroyed right now; ForgetQueued then deals with its queue entry.
  if (object._destroying) return;
  object.RunDestroyHooks();
  object.ForgetQueued();
  Transform* parent = object._transform.Parent();
  // Ownership comes back from whichever holder has it, the parent for a child or the scene for a
  // root.
  std::unique_ptr<GameObject> owned =
      parent != nullptr ? parent->DetachChild(object) : object.GetScene().DetachRoot(object);
  owned.reset();
}

void GameObject::DestroyImmediate(Component& component) {
  if (component._destroying) return;
  GameObject& owner = component.GetGameObject();
  // Set before the hooks, so a nested DestroyImmediate on the same component returns at once.
  component._destroying = true;
  DeactivateComponent(component);
  if (component._awoken) ComponentLifecycle::CallHook(component, &Component::OnDestroy, "OnDestroy");
  Lifecycle().Forget(component);
  // Searched for only after the hooks, which may have added or removed components and so shifted
  // its position.
  auto at = std::find_if(owner._components.begin(), owner._components.end(),
                         [&component](const auto& held) { return held.get() == &component; });
  if (at != owner._components.end()) owner._components.erase(at);
}

Scene& GameObject::GetScene() const {
  const GameObject* root = this;
  while (root->_transform.Parent() != nullptr) root = &root->_transform.Parent()->GetGameObject();
  // Only roots carry _scene, so the walk ends at the topmost object; a hierarchy not attached to a
  // scene throws.
  if (root->_scene == nullptr) throw std::logic_error("GameObject " + _name + " is not in a scene");
  return *root->_scene;
}

void GameObject::DontDestroyOnLoad() {
  GameObject& root = _transform.Root().GetGameObject();
  Scene& persistent = Runtime::Current().GetScenes().PersistentScene();
  // Nothing to move when the root is already persistent, or is detached and has no scene to leave.
  if (root._scene == &persistent || root._scene == nullptr) return;
  std::unique_ptr<GameObject> owned = root._scene->DetachRoot(root);
  persistent.AttachRoot(std::move(owned), persistent.RootCount());
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const {
  // Returning here also cuts off the descendants, which is right because an object can't be active
  // in the hierarchy under an inactive parent.
  if (!includeInactive && !_activeInHierarchy) return;
  out.push_back(const_cast<GameObject*>(this));
  for (const auto& child : _transform._children) child->CollectHierarchy(out, includeInactive);
}

void GameObject::CollectAll(std::vector<GameObject*>& out, bool includeInactive) {
  const SceneManager& scenes = Runtime::Current().GetScenes();
  for (int s = 0; s < scenes.SceneCount(); ++s) {
    const Scene& scene = scenes.GetScene(s);
    for (int r = 0; r < scene.RootCount(); ++r) scene.GetRoot(r).CollectHierarchy(out, includeInactive);
  }
}

GameObject* GameObject::Find(std::string_view name) {
  std::vector<GameObject*> objects;
  CollectAll(objects, false);
  for (GameObject* object : objects) {
    // The first match wins when names repeat: scenes in order, then roots in order, then parent
    // before child.
    if (object->_name == name) return object;
  }
  return nullptr;
}

}  // namespace engine
