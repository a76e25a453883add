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

// Holds the tutorial's place in the activatables queue while the town has no tutorial.
class NothingToActivate final : public Interfaces::Activate::IActivatable {
 public:
  void Activate() override {}
};

}  // namespace Infrastructure::Composition
