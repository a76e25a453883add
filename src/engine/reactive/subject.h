#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace engine {

namespace detail {

// Subscribers in subscription order. Emission walks them by index and never copies the list, so emitting
// allocates nothing. A deque keeps every entry in place while a handler subscribes more; entries removed
// during an emission are only marked and swept once the outermost emission ends.
template <class T>
class SubscriberList {
 public:
  using Handler = typename Signature<T>::Handler;

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = _nextId++;
    _entries.push_back(Entry{id, std::move(handler), true});
    return id;
  }

  void Remove(std::uint64_t id) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i].id != id) continue;
      if (_emitting > 0) {
        _entries[i].alive = false;
        _needsSweep = true;
      } else {
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  template <class... Args>
  void Emit(const Args&... args) {
    EmissionScope scope(*this);
    // Subscribers added during this emission are not called until the next one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (_entries[i].alive) _entries[i].handler(args...);
    }
  }

  std::size_t Count() const {
    std::size_t alive = 0;
    for (const Entry& entry : _entries) alive += entry.alive ? 1 : 0;
    return alive;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };

  struct EmissionScope {
    explicit EmissionScope(SubscriberList& list) : list(list) { ++list._emitting; }
    ~EmissionScope() {
      if (--list._emitting == 0 && list._needsSweep) list.Sweep();
    }
    SubscriberList& list;
  };

  void Sweep() {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.alive; });
    _needsSweep = false;
  }

  std::deque<Entry> _entries;
  std::uint64_t _nextId = 1;
  int _emitting = 0;
  bool _needsSweep = false;
};

template <class T>
Disposable SubscribeTo(const std::shared_ptr<SubscriberList<T>>& list, typename Signature<T>::Handler handler) {
  const std::uint64_t id = list->Add(std::move(handler));
  return Disposable([weak = std::weak_ptr<SubscriberList<T>>(list), id] {
    if (auto alive = weak.lock()) alive->Remove(id);
  });
}

}  // namespace detail

// An event stream: notifies the subscribers present when it emits, in subscription order.
// Subject<void> is the argument-less event.
template <class T = void>
class Subject {
 public:
  Subject() : _subscribers(std::make_shared<detail::SubscriberList<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  Subject(Subject&&) noexcept = default;
  Subject& operator=(Subject&&) noexcept = default;

  template <class... Args>
  void OnNext(const Args&... args) {
    static_assert(sizeof...(Args) == (std::is_void_v<T> ? 0 : 1), "Subject<void> takes no value, Subject<T> one");
    // Held for the emission: a handler may destroy the subject itself.
    auto keepAlive = _subscribers;
    keepAlive->Emit(args...);
  }

  Disposable Subscribe(Handler<T> handler) const { return detail::SubscribeTo<T>(_subscribers, std::move(handler)); }
  bool HasObservers() const { return _subscribers->Count() > 0; }
  std::size_t ObserverCount() const { return _subscribers->Count(); }

  // A view that can be subscribed to but not emitted on. It outlives the subject safely: subscribing to
  // the view of a destroyed subject yields an empty subscription.
  Observable<T> AsObservable() const;

 private:
  std::shared_ptr<detail::SubscriberList<T>> _subscribers;
};

template <class T>
Observable<T> Subject<T>::AsObservable() const {
  return Observable<T>([weak = std::weak_ptr<detail::SubscriberList<T>>(_subscribers)](Handler<T> handler) {
    if (auto list = weak.lock()) return detail::SubscribeTo<T>(list, std::move(handler));
    return Disposable();
  });
}

}  // namespace engine
