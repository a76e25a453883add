/*
 * Links the movement input to the character: an engine update reads the current direction and
 * frame time and hands both to the presenter, between Initialize and Dispose.
 */
#include "game/character/move_system.h"

#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "game/character/character_presenter.h"
#include "input/i_movement_input_handler.h"

namespace Game::Character {

MoveSystem::MoveSystem(const Input::IMovementInputHandler& movementInputHandler,
                       CharacterPresenter& characterPresenter, engine::Scheduler& scheduler,
                       const engine::Time& time)
    : _movementInputHandler(movementInputHandler),
      _characterPresenter(characterPresenter),
      _scheduler(scheduler),
      _time(time) {}

void MoveSystem::Initialize() {
  // A zero direction is passed on too, because the walker needs those frames to ramp its speed
  // down.
  _scheduler.EveryUpdate()
      .Subscribe([this] { _characterPresenter.Move(_movementInputHandler.MovementDirection(), _time.DeltaTime()); })
      .AddTo(_compositeDisposable);
}

void MoveSystem::Dispose() { _compositeDisposable.Dispose(); }

}  // namespace Game::Character
