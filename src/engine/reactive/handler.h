#pragma once

#include <functional>

namespace engine {

// The value an argument-less stream would carry, for places that need a type.
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

namespace detail {
template <class T>
struct Signature {
  using Handler = std::function<void(const T&)>;
};
template <>
struct Signature<void> {
  using Handler = std::function<void()>;
};
}  // namespace detail

// What a subscriber of a stream of T is: void(const T&), or void() for argument-less streams.
template <class T>
using Handler = typename detail::Signature<T>::Handler;

}  // namespace engine
