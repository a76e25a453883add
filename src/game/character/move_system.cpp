/*
 * Passes the current movement direction to the character presenter on every engine update between
 * Initialize and Dispose.
 */
#include "game/character/move_system.h"

#include "engine/core/runtime.h"
#include "game/character/character_presenter.h"
#include "input/i_movement_input_handler.h"

namespace Game::Character {

MoveSystem::MoveSystem(const Input::IMovementInputHandler& movementInputHandler,
                       CharacterPresenter& characterPresenter)
    : _movementInputHandler(movementInputHandler), _characterPresenter(characterPresenter) {}

void MoveSystem::Initialize() {
  // Zero input is passed on too: the walking speed ramps down only while Move keeps being called.
  engine::Runtime::Current()
      .GetScheduler()
      .EveryUpdate()
      .Subscribe([this] { _characterPresenter.Move(_movementInputHandler.MovementDirection()); })
      .AddTo(_compositeDisposable);
}

// Ends the update subscription, whose callback uses this object.
void MoveSystem::Dispose() { _compositeDisposable.Dispose(); }

}  // namespace Game::Character
