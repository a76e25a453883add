#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "infrastructure/composition/i_disposable.h"
#include "infrastructure/composition/i_initializable.h"

namespace Infrastructure::Composition {

// The objects of one scope in the order its composition root declares them, with their start and end
// steps. Objects made here are owned by the scope; objects found elsewhere (scene components) only join
// the steps. An object is declared where it joins; one that an earlier object's constructor needs is
// made first with Own() and joins later, at its declared place, so the steps keep declaration order.
//
//   Initialize(): Initialize() of every object that has one, in declaration order, once.
//   Dispose():    Dispose() of every object that has one, in reverse declaration order (an object goes
//                 before the ones it was made from), once, whether or not Initialize ran. Then the owned
//                 objects are destroyed, also in reverse order.
//   Stop():       the end steps of Dispose() now, once, while the owned objects stay until Dispose(): for a
//                 scope that ends from inside one of its own objects, whose call stack still runs through
//                 them (the town bought from one of its own purchase areas).
class ScopeObjects {
 public:
  ScopeObjects() = default;
  ScopeObjects(const ScopeObjects&) = delete;
  ScopeObjects& operator=(const ScopeObjects&) = delete;
  ~ScopeObjects() { Dispose(); }

  // Makes and owns a new object, and enlists its steps.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    return Join(Own<T>(std::forward<Args>(args)...));
  }

  // Makes and owns a new object without enlisting it yet: Join it at its declared place.
  template <class T, class... Args>
  T& Own(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& made = *object;
    _owned.push_back(std::move(object));
    return made;
  }

  // Enlists the steps of an object: one made with Own(), or one that lives elsewhere (a component of the
  // scene, a service).
  template <class T>
  T& Join(T& object) {
    if constexpr (std::is_base_of_v<IInitializable, T>) _initializables.push_back(&object);
    if constexpr (std::is_base_of_v<IDisposable, T>) _disposables.push_back(&object);
    return object;
  }

  void Initialize() {
    if (_initialized || _stopped) return;
    _initialized = true;
    // Indexed: an object joining during the walk must not invalidate it (it is initialised too).
    for (std::size_t i = 0; i < _initializables.size(); ++i) _initializables[i]->Initialize();
  }

  void Stop() {
    if (_stopped) return;
    _stopped = true;
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) (*it)->Dispose();
  }

  void Dispose() {
    if (_disposed) return;
    Stop();
    _disposed = true;
    while (!_owned.empty()) _owned.pop_back();
  }

  bool IsInitialized() const { return _initialized; }
  bool IsStopped() const { return _stopped; }
  bool IsDisposed() const { return _disposed; }

 private:
  std::vector<IInitializable*> _initializables;
  std::vector<IDisposable*> _disposables;
  // Type-erased owners; shared_ptr<void> remembers each object's own destructor.
  std::vector<std::shared_ptr<void>> _owned;
  bool _initialized = false;
  bool _stopped = false;
  bool _disposed = false;
};

}  // namespace Infrastructure::Composition
