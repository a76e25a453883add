#pragma once

#include <functional>

#include "engine/core/lifecycle.h"

namespace Infrastructure::Interfaces::Activate {

// Fixes the order in which the activatables of a scene start: objects of the town scene with a second
// start step, Activate(), that must wait until the whole scene is built and initialised (see
// ActivatablesController).
class IActivatablesQueue {
 public:
  using Visitor = std::function<void(const engine::Activation&)>;

  virtual ~IActivatablesQueue() = default;
  // Hands each item to `visit`, in order, produced one at a time: an item is reached only after the
  // previous one has been visited (and so activated).
  virtual void GetActivatablesQueue(const Visitor& visit) = 0;
};

}  // namespace Infrastructure::Interfaces::Activate
