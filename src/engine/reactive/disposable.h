#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class CompositeDisposable;

// A handle on something that must be undone exactly once: a subscription, a timer, a tween.
// Owning the handle owns the subscription: it is disposed when the handle is destroyed or reassigned.
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      _dispose = std::exchange(other._dispose, nullptr);
    }
    return *this;
  }
  ~Disposable() { Dispose(); }

  void Dispose() {
    if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
  }
  bool IsDisposed() const { return !_dispose; }

  // Moves the handle into a bag so it ends with the bag's other subscriptions.
  void AddTo(CompositeDisposable& bag) &&;

 private:
  std::function<void()> _dispose;
};

// A subscription bag: everything added is disposed together, in the order it was added.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      _items = std::move(other._items);
    }
    return *this;
  }
  ~CompositeDisposable() { Dispose(); }

  void Add(Disposable disposable) { _items.push_back(std::move(disposable)); }

  // Disposes everything held; the bag stays usable.
  void Dispose() {
    // Taken out first: a disposal may add to or clear this bag again.
    std::vector<Disposable> items = std::move(_items);
    _items.clear();
    for (Disposable& item : items) item.Dispose();
  }
  void Clear() { Dispose(); }
  std::size_t Count() const { return _items.size(); }

 private:
  std::vector<Disposable> _items;
};

inline void Disposable::AddTo(CompositeDisposable& bag) && { bag.Add(std::move(*this)); }

}  // namespace engine
