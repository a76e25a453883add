/*
 * Holds Start() calls and destructions back until their point in the frame, then runs them from
 * vectors that hooks may change during the walk. GameObject sets the destroy flags and fills those
 * queues; Forget reads the flags to skip a search when nothing is queued. Entries are nulled
 * rather than erased, so the indices of a loop further up the call stack stay valid.
 */
#include "engine/core/component_lifecycle.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Destroy hooks that keep destroying more each pass could otherwise hold the frame forever.
constexpr int MaxDestroyPasses = 1000;

template <class T>
void NullOut(std::vector<T*>& list, const T* item) {
  std::replace(list.begin(), list.end(), const_cast<T*>(item), static_cast<T*>(nullptr));
}

}  // namespace

void ComponentLifecycle::QueueStart(Component& component) {
  if (component._startQueued || component._started) return;
  component._startQueued = true;
  _startQueue.push_back(&component);
}

void ComponentLifecycle::QueueDestroy(GameObject& object) { _destroyObjects.push_back(&object); }

void ComponentLifecycle::QueueDestroy(Component& component) { _destroyComponents.push_back(&component); }

void ComponentLifecycle::Forget(GameObject& object) {
  if (object._destroyQueued) NullOut(_destroyObjects, &object);
  if (!_activationScratch.empty()) NullOut(_activationScratch, &object);
}

void ComponentLifecycle::Forget(Component& component) {
  if (component._startQueued) {
    NullOut(_startQueue, &component);
    // A Start() may destroy a component that comes later in the batch being walked, so both lists
    // are searched.
    NullOut(_startBatch, &component);
    component._startQueued = false;
  }
  if (component._destroyQueued) NullOut(_destroyComponents, &component);
}

void ComponentLifecycle::RunPendingStarts() {
  if (_startQueue.empty()) return;
  // Components enabled by a Start() join the next frame's batch.
  std::swap(_startQueue, _startBatch);
  for (std::size_t i = 0; i < _startBatch.size(); ++i) {
    Component* component = _startBatch[i];
    if (component == nullptr) continue;
    // Cleared before the checks, so a component skipped here can be queued again by its next
    // activation.
    component->_startQueued = false;
    if (component->_started || !component->IsActiveAndEnabled() || component->IsDestroying()) continue;
    // Set before the hook: a Start() that switches its own component off and on must not queue a
    // second Start().
    component->_started = true;
    CallHook(*component, &Component::Start, "Start");
  }
  _startBatch.clear();
}

void ComponentLifecycle::FlushDestroyed() {
  for (int pass = 0; !_destroyObjects.empty() || !_destroyComponents.empty(); ++pass) {
    // Passes 0 to 999 run; entries left after that keep their flags and stay queued for the next
    // call.
    if (pass == MaxDestroyPasses) {
      Log::Error("OnDestroy hooks keep destroying objects; the rest waits for the next frame");
      return;
    }
    // Indexed: hooks may queue more, and destroying nulls the entries of what went with it.
    for (std::size_t i = 0; i < _destroyObjects.size(); ++i) {
      if (GameObject* object = _destroyObjects[i]) {
        // Slot and flag are cleared first, so the Forget inside DestroyImmediate has no entry left
        // to search for.
        _destroyObjects[i] = nullptr;
        object->_destroyQueued = false;
        GameObject::DestroyImmediate(*object);
      }
    }
    _destroyObjects.clear();
    for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
      if (Component* component = _destroyComponents[i]) {
        _destroyComponents[i] = nullptr;
        component->_destroyQueued = false;
        GameObject::DestroyImmediate(*component);
      }
    }
    _destroyComponents.clear();
  }
}

void ComponentLifecycle::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
  InvokeGuarded(hookName, [&] { (component.*hook)(); });
}

}  // namespace engine
