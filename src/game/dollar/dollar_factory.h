#pragma once

#include "game/dollar/dollar_view.h"
#include "utils/pool.h"

namespace Game::Dollar {

// Hands out dollar views from a pool of copies of the scene's dollar template, kept under the dollars
// root; the pool grows by one copy whenever every note is in use. Users re-parent what they take;
// `DollarView::Dispose` returns it.
class DollarFactory {
 public:
  static constexpr int InitialPoolSize = 1;

  // Neither is owned: both are scene objects that outlive the factory.
  DollarFactory(DollarView& dollarTemplate, engine::Transform& poolRoot, int initialSize = InitialPoolSize)
      : _pool(initialSize, dollarTemplate, poolRoot) {}
  DollarFactory(const DollarFactory&) = delete;
  DollarFactory& operator=(const DollarFactory&) = delete;

  DollarView& Create() {
    DollarView& view = _pool.Create();
    view.OnSpawned();
    return view;
  }
  Utils::Pool<DollarView>& Pool() { return _pool; }

 private:
  Utils::Pool<DollarView> _pool;
};

}  // namespace Game::Dollar
