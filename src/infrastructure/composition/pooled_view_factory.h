#pragma once

#include "engine/core/transform.h"
#include "utils/pool.h"

namespace Infrastructure::Composition {

// Hands out pooled copies of a view template, parented under one root of the scene: the initial copies
// are made when the town scope is built, and the pool grows whenever every copy is in use. A copy goes
// back to the pool when it is disposed (switched inactive). The factories of the town (tokens, dollars,
// floating dollars, tutorial arrows) each keep one of these and add what they set on a spawned view.
template <class TView>
class PooledViewFactory {
 public:
  // Neither is owned: both belong to the scene, and the factory lives with its scope.
  PooledViewFactory(int initialSize, TView& viewTemplate, engine::Transform& root)
      : _pool(initialSize, viewTemplate, root) {}

  TView& Spawn() { return _pool.Create(); }
  Utils::Pool<TView>& Pool() { return _pool; }

 private:
  Utils::Pool<TView> _pool;
};

}  // namespace Infrastructure::Composition
