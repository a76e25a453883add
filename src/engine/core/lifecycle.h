#pragma once

#include <concepts>
#include <type_traits>

namespace engine {

// The steps an object of a scope may have. A scope takes an object by the steps it has, so no object
// derives from anything to have them and every layer can declare them:
//
//   Initialize(): once, after every object of its scope exists, in the order the scope enlisted them.
//   Activate():   once, a second start for an object that must wait until its whole scope has started;
//                 an activation queue, not the scope, fixes when and in which order.
//   Dispose():    once, when the scope ends, in reverse order, while every object of the scope still exists.
template <class T>
concept HasInitialize = requires(T& object) {
  { object.Initialize() } -> std::same_as<void>;
};

template <class T>
concept HasDispose = requires(T& object) {
  { object.Dispose() } -> std::same_as<void>;
};

template <class T>
concept HasActivate = requires(T& object) {
  { object.Activate() } -> std::same_as<void>;
};

template <class T>
concept HasLifecycle = HasInitialize<T> || HasDispose<T> || HasActivate<T>;

// An object with none of the steps says so, so that a step written under another name, or forgotten,
// never passes for "none": enlisting an object that neither has a step nor says so fails to compile.
//
//   template <>
//   inline constexpr bool engine::WithoutLifecycle<Game::Token::TokenFactory> = true;
template <class T>
inline constexpr bool WithoutLifecycle = false;

// What a scope can enlist: an object with at least one step, or one declared without any. Declaring a
// type without steps that has one is refused too: the declaration would hide the step.
template <class T>
concept Enlistable = HasLifecycle<T> != WithoutLifecycle<T>;

// An object's Activate(), whatever its type: what an activation queue hands out. Refers to the object,
// which must outlive it.
class Activation {
 public:
  // Not for an Activation itself, which has an Activate() too: that is a copy.
  template <HasActivate T>
    requires(!std::same_as<std::remove_cv_t<T>, Activation>)
  explicit Activation(T& object)
      : _object(&object), _activate([](void* activated) { static_cast<T*>(activated)->Activate(); }) {}

  void Activate() const { _activate(_object); }

 private:
  void* _object;
  void (*_activate)(void*);
};

}  // namespace engine
