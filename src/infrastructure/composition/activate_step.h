#pragma once

#include "infrastructure/interfaces/activate/i_activatable.h"

namespace Infrastructure::Composition {

// The activation of an object that cannot derive from IActivatable itself (the town's game objects do
// not see this layer): a small owned stand-in takes its place in the activatables queue.
template <class T>
class ActivateStep final : public Interfaces::Activate::IActivatable {
 public:
  explicit ActivateStep(T& object) : _object(object) {}
  void Activate() override { _object.Activate(); }

 private:
  T& _object;
};

}  // namespace Infrastructure::Composition
