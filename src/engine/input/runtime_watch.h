#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

// Tells a long-lived engine service whether the Runtime it serves still exists. A service made after its
// runtime may well be destroyed after it too (a test fixture ends the runtime first); the service must
// then not reach back into it. The watch keeps a small marker object in the persistent scene and hears
// of the runtime's end when that object is destroyed with everything else.
class RuntimeWatch {
 public:
  RuntimeWatch(Runtime& runtime, std::string markerName) : _state(std::make_shared<State>()) {
    _state->runtime = &runtime;
    if (!Runtime::HasCurrent() || &Runtime::Current() != &runtime) return;
    GameObject& marker = GameObject::Create(std::move(markerName));
    marker.DontDestroyOnLoad();
    _state->marker = &marker;
    marker.AddDisposable(Disposable([weak = std::weak_ptr<State>(_state)] {
      if (auto state = weak.lock()) {
        state->runtime = nullptr;
        state->marker = nullptr;
      }
    }));
  }
  ~RuntimeWatch() {
    if (_state->marker != nullptr) GameObject::DestroyImmediate(*_state->marker);
  }
  RuntimeWatch(const RuntimeWatch&) = delete;
  RuntimeWatch& operator=(const RuntimeWatch&) = delete;

  // The runtime while it lives, nullptr once it has ended.
  Runtime* Get() const { return _state->runtime; }

 private:
  struct State {
    Runtime* runtime = nullptr;
    GameObject* marker = nullptr;
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
