#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/reactive/disposable.h"
#include "engine/reactive/handler.h"

namespace engine {

namespace detail {
template <class F, class T>
struct SelectResult {
  using type = std::decay_t<std::invoke_result_t<F, const T&>>;
};
template <class F>
struct SelectResult<F, void> {
  using type = std::decay_t<std::invoke_result_t<F>>;
};
}  // namespace detail

// A stream that can be subscribed to: what a subject, a property or an operator hands out.
// It is a small value that only knows how to subscribe; it holds nothing alive by itself.
template <class T = void>
class Observable {
 public:
  using SubscribeFunction = std::function<Disposable(Handler<T>)>;

  Observable() = default;
  explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

  Disposable Subscribe(Handler<T> handler) const {
    if (!_subscribe) return Disposable();
    return _subscribe(std::move(handler));
  }

  // Passes on only the values the predicate accepts.
  template <class Predicate>
  Observable<T> Where(Predicate predicate) const {
    return Observable<T>([source = *this, predicate](Handler<T> handler) {
      return source.Subscribe([predicate, handler = std::move(handler)](const auto&... value) {
        if (predicate(value...)) handler(value...);
      });
    });
  }

  // Maps each value.
  template <class Selector>
  auto Select(Selector selector) const -> Observable<typename detail::SelectResult<Selector, T>::type> {
    using R = typename detail::SelectResult<Selector, T>::type;
    return Observable<R>([source = *this, selector](Handler<R> handler) {
      return source.Subscribe(
          [selector, handler = std::move(handler)](const auto&... value) { handler(selector(value...)); });
    });
  }

  // Passes on the first `count` values, then lets go of the source.
  Observable<T> Take(int count) const {
    return Observable<T>([source = *this, count](Handler<T> handler) {
      struct State {
        Disposable upstream;
        int remaining;
      };
      auto state = std::make_shared<State>(State{Disposable(), count});
      if (count <= 0) return Disposable();
      std::weak_ptr<State> weak = state;
      Disposable upstream = source.Subscribe([weak, handler = std::move(handler)](const auto&... value) {
        auto alive = weak.lock();
        if (!alive || alive->remaining <= 0) return;
        --alive->remaining;
        // Copied: disposing the upstream below may destroy the lambda that holds `handler`.
        auto call = handler;
        if (alive->remaining == 0) alive->upstream.Dispose();
        call(value...);
      });
      // A source that emitted while subscribing (a property hands its value over at once) may be done already.
      if (state->remaining <= 0) {
        upstream.Dispose();
      } else {
        state->upstream = std::move(upstream);
      }
      return Disposable([state] { state->upstream.Dispose(); });
    });
  }

  Observable<T> First() const { return Take(1); }

 private:
  SubscribeFunction _subscribe;
};

// Emits combine(a, b) whenever either stream emits, once both have emitted at least once.
template <class A, class B, class Combine>
auto CombineLatest(const Observable<A>& first, const Observable<B>& second, Combine combine)
    -> Observable<std::decay_t<std::invoke_result_t<Combine, const A&, const B&>>> {
  using R = std::decay_t<std::invoke_result_t<Combine, const A&, const B&>>;
  return Observable<R>([first, second, combine](Handler<R> handler) {
    struct State {
      std::optional<A> a;
      std::optional<B> b;
    };
    auto state = std::make_shared<State>();
    auto emit = [state, combine, handler] {
      if (state->a && state->b) handler(combine(*state->a, *state->b));
    };
    Disposable fromFirst = first.Subscribe([state, emit](const A& value) {
      state->a = value;
      emit();
    });
    Disposable fromSecond = second.Subscribe([state, emit](const B& value) {
      state->b = value;
      emit();
    });
    auto both = std::make_shared<std::pair<Disposable, Disposable>>(std::move(fromFirst), std::move(fromSecond));
    return Disposable([both] {
      both->first.Dispose();
      both->second.Dispose();
    });
  });
}

}  // namespace engine
