#pragma once

#include "infrastructure/interfaces/activate/i_activatable.h"
#include "infrastructure/interfaces/activate/i_activatables_queue.h"

namespace ActivatableQueues {

// The town scene's start order: the districts (with their buildings) first, so that the tutorial that
// follows can point at a building that exists.
class GameSceneActivatablesQueue final : public Infrastructure::Interfaces::Activate::IActivatablesQueue {
 public:
  // Neither is owned; both live in the same town scope as this queue.
  GameSceneActivatablesQueue(Infrastructure::Interfaces::Activate::IActivatable& districtsController,
                             Infrastructure::Interfaces::Activate::IActivatable& tutorialPresenter)
      : _districtsController(districtsController), _tutorialPresenter(tutorialPresenter) {}

  void GetActivatablesQueue(const Visitor& visit) override {
    visit(_districtsController);
    visit(_tutorialPresenter);
  }

 private:
  Infrastructure::Interfaces::Activate::IActivatable& _districtsController;
  Infrastructure::Interfaces::Activate::IActivatable& _tutorialPresenter;
};

}  // namespace ActivatableQueues
