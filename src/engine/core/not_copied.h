#pragma once

#include <utility>

namespace engine {

// A member that a copy does not take over: the copy starts with a default-constructed value. For
// component fields like subscription bags or handles, so the component stays copyable for Instantiate.
template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  template <class... A>
  explicit NotCopied(std::in_place_t, A&&... args) : _value(std::forward<A>(args)...) {}
  NotCopied(const NotCopied&) : _value() {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(NotCopied&&) = default;

  T& operator*() { return _value; }
  const T& operator*() const { return _value; }
  T* operator->() { return &_value; }
  const T* operator->() const { return &_value; }
  T& Get() { return _value; }
  const T& Get() const { return _value; }

 private:
  T _value{};
};

}  // namespace engine
