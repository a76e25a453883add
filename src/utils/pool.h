#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reactive/disposable.h"

namespace Utils {

// Pooled scene views that hand themselves back by being switched inactive: there is no Release. Every
// copy is made from one prototype under one root and kept for the life of the pool; the pool never
// destroys or shrinks what it made.
//
// Copies belong to the scene, not to the pool, so a scene unload (or anyone else) may destroy one first.
// Each copy reports its destruction through a shared record, so the pool never touches a dead copy and
// a copy that outlives the pool does not reach back into it.
template <class T>
requires std::derived_from<T, engine::Component> && requires(T& view) { view.Dispose(); }
class Pool {
 public:
  Pool(int initialSize, T& prototype, engine::Transform& root)
      : _prototype(&prototype), _root(&root), _state(std::make_shared<State>()) {
    for (int i = 0; i < initialSize; ++i) MakeCopy().GetGameObject().SetActive(false);
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The first inactive copy in creation order, or a new copy; either way switched active.
  T& Create() {
    Sweep();
    for (T* instance : _state->pool) {
      if (!instance->GetGameObject().ActiveSelf()) {
        instance->GetGameObject().SetActive(true);
        return *instance;
      }
    }
    T& instance = MakeCopy();
    instance.GetGameObject().SetActive(true);
    return instance;
  }

  // Disposes every copy, in creation order; the copies stay in the pool.
  void DestroyAll() {
    Sweep();
    // By index and re-checked: a Dispose may destroy its own object or create more copies.
    for (std::size_t i = 0; i < _state->pool.size(); ++i) {
      if (T* instance = _state->pool[i]; instance != nullptr) instance->Dispose();
    }
  }

  // Live copies, in creation order.
  const std::vector<T*>& Instances() {
    Sweep();
    return _state->pool;
  }
  int Count() {
    Sweep();
    return static_cast<int>(_state->pool.size());
  }

 private:
  struct State {
    std::vector<T*> pool;
  };

  T& MakeCopy() {
    T& instance = engine::GameObject::Instantiate(*_prototype, _root);
    _state->pool.push_back(&instance);
    instance.GetGameObject().AddDisposable(engine::Disposable([weak = std::weak_ptr<State>(_state), dead = &instance] {
      if (auto state = weak.lock())
        std::replace(state->pool.begin(), state->pool.end(), dead, static_cast<T*>(nullptr));
    }));
    return instance;
  }

  // Forgets copies destroyed since the last look.
  void Sweep() { std::erase(_state->pool, static_cast<T*>(nullptr)); }

  T* _prototype;
  engine::Transform* _root;
  std::shared_ptr<State> _state;
};

}  // namespace Utils
