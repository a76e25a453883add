#pragma once

#include <functional>

#include "infrastructure/interfaces/activate/i_activatable.h"

namespace Infrastructure::Interfaces::Activate {

// Fixes the order in which the activatables of a scene start.
class IActivatablesQueue {
 public:
  using Visitor = std::function<void(IActivatable&)>;

  virtual ~IActivatablesQueue() = default;
  // Hands each item to `visit`, in order, produced one at a time: an item is reached only after the
  // previous one has been visited (and so activated).
  virtual void GetActivatablesQueue(const Visitor& visit) = 0;
};

}  // namespace Infrastructure::Interfaces::Activate
