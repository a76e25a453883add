#pragma once

#include <memory>
#include <utility>

#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// The read side of an observable value: the current value, and a stream that starts with it.
template <class T>
class ReadOnlyReactiveProperty {
 public:
  virtual ~ReadOnlyReactiveProperty() = default;
  virtual const T& Value() const = 0;
  // The handler receives the current value at once, then every change.
  virtual Disposable Subscribe(Handler<T> handler) const = 0;
  virtual Observable<T> AsObservable() const = 0;
};

// An observable value. A new value notifies only when it is unequal to the old one by the type's own
// equality (approximate for BigNumber), unless the set is forced.
template <class T>
class ReactiveProperty final : public ReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() : _state(std::make_shared<State>()) {}
  explicit ReactiveProperty(T initial) : _state(std::make_shared<State>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const override { return _state->value; }

  void SetValue(const T& value) {
    if (_state->value == value) return;
    SetValueAndForceNotify(value);
  }

  void SetValueAndForceNotify(const T& value) {
    auto state = _state;  // a subscriber may destroy this property while it is notified
    state->value = value;
    state->changed.OnNext(state->value);
  }

  Disposable Subscribe(Handler<T> handler) const override { return SubscribeState(_state, std::move(handler)); }

  Observable<T> AsObservable() const override {
    return Observable<T>([weak = std::weak_ptr<State>(_state)](Handler<T> handler) {
      if (auto state = weak.lock()) return SubscribeState(state, std::move(handler));
      return Disposable();
    });
  }

  // Changes only, without the current value first.
  Observable<T> SkipLatestValueOnSubscribe() const { return _state->changed.AsObservable(); }

  std::size_t ObserverCount() const { return _state->changed.ObserverCount(); }

 private:
  struct State {
    State() = default;
    explicit State(T initial) : value(std::move(initial)) {}
    T value{};
    Subject<T> changed;
  };

  static Disposable SubscribeState(const std::shared_ptr<State>& state, Handler<T> handler) {
    handler(state->value);
    return state->changed.Subscribe(std::move(handler));
  }

  std::shared_ptr<State> _state;
};

}  // namespace engine
