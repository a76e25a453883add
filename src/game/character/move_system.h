#pragma once

#include "engine/reactive/disposable.h"

namespace engine {
class Scheduler;
class Time;
}
namespace Input {
class IMovementInputHandler;
}

namespace Game::Character {

class CharacterPresenter;

// Walks the character every frame in the direction the movement input gives.
class MoveSystem {
 public:
  // Neither is owned; both belong to the same town scope.
  MoveSystem(const Input::IMovementInputHandler& movementInputHandler, CharacterPresenter& characterPresenter,
             engine::Scheduler& scheduler, const engine::Time& time);
  MoveSystem(const MoveSystem&) = delete;
  MoveSystem& operator=(const MoveSystem&) = delete;

  // From Initialize until Dispose, on every frame of the engine's update stream.
  void Initialize();
  void Dispose();

 private:
  const Input::IMovementInputHandler& _movementInputHandler;
  CharacterPresenter& _characterPresenter;
  engine::Scheduler& _scheduler;
  const engine::Time& _time;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Game::Character
