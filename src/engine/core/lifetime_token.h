#pragma once

#include <memory>
#include <utility>

namespace engine {

// Says whether the object that handed it out still lives. Cheap to copy and to ask: no allocation, so a
// callback may carry one and ask it on every run.
class LifetimeObserver {
 public:
  LifetimeObserver() = default;

  bool Alive() const { return !_life.expired(); }
  explicit operator bool() const { return Alive(); }

 private:
  friend class LifetimeToken;
  explicit LifetimeObserver(std::weak_ptr<const char> life) : _life(std::move(life)) {}

  std::weak_ptr<const char> _life;
};

// The one way an object tells the callbacks it handed out, to schedulers, tweens, other objects' streams,
// that it has ended: it owns a token, the callbacks carry its observers (or are wrapped by Guard), and a
// callback that runs after the owner ended does nothing. A copy of the token is a new life of its own,
// as a copied component is a new object; the token ends with its owner, or earlier by End(). Declared
// last among the owner's members, it ends before the others are torn down.
class LifetimeToken {
 public:
  LifetimeToken() : _life(std::make_shared<const char>()) {}
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }
  // A move carries the life along: for a token held by a callable, whose address no callback keeps.
  LifetimeToken(LifetimeToken&&) noexcept = default;
  LifetimeToken& operator=(LifetimeToken&&) noexcept = default;
  ~LifetimeToken() = default;

  LifetimeObserver Observe() const { return LifetimeObserver(_life); }
  bool Ended() const { return _life == nullptr; }
  // From here on every observer says the owner is gone, though its members are still being torn down.
  void End() { _life.reset(); }

  // The callable, run only while the owner lives.
  template <class F>
  auto Guard(F callable) const {
    return [observer = Observe(), callable = std::move(callable)](auto&&... args) mutable {
      if (observer.Alive()) callable(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const char> _life;
};

// An object held by address and by the observer of its life: Get() is null once the object has ended.
template <class T>
class LifetimeRef {
 public:
  LifetimeRef() = default;
  LifetimeRef(T& object, const LifetimeToken& lifetime) : _object(&object), _alive(lifetime.Observe()) {}

  T* Get() const { return _alive.Alive() ? _object : nullptr; }

 private:
  T* _object = nullptr;
  LifetimeObserver _alive;
};

}  // namespace engine
