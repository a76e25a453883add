#pragma once

#include "engine/core/lifecycle.h"
#include "infrastructure/interfaces/activate/i_activatables_queue.h"

namespace ActivatableQueues {

// The town scene's start order: the districts (with their buildings) first, so that the tutorial that
// follows can point at a building that exists.
class GameSceneActivatablesQueue final : public Infrastructure::Interfaces::Activate::IActivatablesQueue {
 public:
  // The activations of two objects of the same town scope as this queue.
  GameSceneActivatablesQueue(engine::Activation districtsController, engine::Activation tutorialPresenter)
      : _districtsController(districtsController), _tutorialPresenter(tutorialPresenter) {}

  void GetActivatablesQueue(const Visitor& visit) override {
    visit(_districtsController);
    visit(_tutorialPresenter);
  }

 private:
  engine::Activation _districtsController;
  engine::Activation _tutorialPresenter;
};

}  // namespace ActivatableQueues

// Nothing to start or end of its own: it only fixes the order.
template <>
inline constexpr bool engine::WithoutLifecycle<ActivatableQueues::GameSceneActivatablesQueue> = true;
