#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;

// The runtime's queues of deferred lifecycle work: Start() calls owed before the next frame and objects
// and components waiting for the end-of-frame destruction. Entries of things destroyed in between are
// dropped, so the queues never hold dangling pointers.
class ComponentLifecycle {
 public:
  ComponentLifecycle() = default;
  ComponentLifecycle(const ComponentLifecycle&) = delete;
  ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

  void QueueStart(Component& component);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  // Drops the entries of something destroyed now.
  void Forget(GameObject& object);
  void Forget(Component& component);

  // Start() for queued components that are still enabled and active; the others wait for OnEnable.
  void RunPendingStarts();
  // Destroys what Destroy() queued, including what the OnDestroy hooks queue meanwhile.
  void FlushDestroyed();

  // Objects whose activation hooks are pending, shared by nested activations as a stack (each works on
  // the slice it pushed). Entries of objects destroyed meanwhile are nulled.
  std::vector<GameObject*>& ActivationScratch() { return _activationScratch; }

  // Runs a hook, logging an exception that escapes it instead of letting it through.
  static void CallHook(Component& component, void (Component::*hook)(), const char* hookName);

 private:
  std::vector<Component*> _startQueue;
  std::vector<Component*> _startBatch;
  std::vector<GameObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::vector<GameObject*> _activationScratch;
};

}  // namespace engine
