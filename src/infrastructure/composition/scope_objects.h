#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/lifecycle.h"

namespace Infrastructure::Composition {

// The objects of one scope in the order its composition root enlists them, with their steps
// (engine/core/lifecycle.h). Objects made here are owned by the scope; objects found elsewhere (scene
// components) only join the steps. An object is enlisted by the steps it has: one that has none says so
// (engine::WithoutLifecycle), or enlisting it fails to compile. One that an earlier object's constructor
// needs is made first with Own() and joins later, at its place in the steps' order.
//
//   Initialize(): Initialize() of every enlisted object that has one, in enlisting order, once. Checks
//                 first that every owned object was enlisted and every enlisted Activate() handed to
//                 an activation queue (ActivationOf): a forgotten one is a programmer's error.
//   Dispose():    Dispose() of every enlisted object that has one, in reverse enlisting order (an object
//                 goes before the ones it was made from), once, whether or not Initialize ran. Then the
//                 owned objects are destroyed, in reverse order of making.
//   Stop():       the end steps of Dispose() now, once, while the owned objects stay until Dispose(): for a
//                 scope that ends from inside one of its own objects, whose call stack still runs through
//                 them (the town bought from one of its own purchase areas).
class ScopeObjects {
 public:
  ScopeObjects() = default;
  ScopeObjects(const ScopeObjects&) = delete;
  ScopeObjects& operator=(const ScopeObjects&) = delete;
  ~ScopeObjects() { Dispose(); }

  // Makes and owns a new object, and enlists it.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    return Join(Own<T>(std::forward<Args>(args)...));
  }

  // Makes and owns a new object without enlisting it yet: Join it at its place.
  template <class T, class... Args>
  T& Own(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& made = *object;
    _owned.push_back(Owned{std::move(object), &typeid(T), false});
    return made;
  }

  // Enlists the steps of an object: one made with Own(), or one that lives elsewhere (a component of the
  // scene, a service).
  template <class T>
  T& Join(T& object) {
    static_assert(engine::Enlistable<T>,
                  "an object of a scope has Initialize(), Activate() or Dispose(), or is declared "
                  "engine::WithoutLifecycle, and not both");
    if constexpr (engine::HasInitialize<T>) _initializes.push_back([&object] { object.Initialize(); });
    if constexpr (engine::HasDispose<T>) _disposes.push_back([&object] { object.Dispose(); });
    if constexpr (engine::HasActivate<T>) _activatables.push_back(AddressOf(object));
    for (Owned& owned : _owned) {
      if (owned.object.get() == AddressOf(object)) owned.enlisted = true;
    }
    return object;
  }

  // The activation of an object of this scope, for the activation queue that runs it.
  template <engine::HasActivate T>
  engine::Activation ActivationOf(T& object) {
    _activationsHandedOut.push_back(AddressOf(object));
    return engine::Activation(object);
  }

  void Initialize();
  void Stop();
  void Dispose();

  bool IsInitialized() const { return _initialized; }
  bool IsStopped() const { return _stopped; }
  bool IsDisposed() const { return _disposed; }

 private:
  struct Owned {
    // Type-erased; shared_ptr<void> remembers the object's own destructor.
    std::shared_ptr<void> object;
    const std::type_info* type;
    bool enlisted;
  };

  // The object's own address, also when it is reached through one of its bases.
  template <class T>
  static const void* AddressOf(T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(&object);
    } else {
      return &object;
    }
  }

  // Logs and asserts each owned object never enlisted, each enlisted activation never handed out.
  void CheckEveryObjectEnlisted() const;

  std::vector<std::function<void()>> _initializes;
  std::vector<std::function<void()>> _disposes;
  std::vector<const void*> _activatables;
  std::vector<const void*> _activationsHandedOut;
  std::vector<Owned> _owned;
  bool _initialized = false;
  bool _stopped = false;
  bool _disposed = false;
};

}  // namespace Infrastructure::Composition
