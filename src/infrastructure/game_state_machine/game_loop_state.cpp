/*
 * Limits input to one touch, then refreshes the lighting if a callback was given, since calling an
 * empty std::function throws.
 */
#include "infrastructure/game_state_machine/game_loop_state.h"

#include "engine/input/input_state.h"

namespace Infrastructure::GameStateMachine {

void GameLoopState::Enter() {
  _input.SetMultiTouchEnabled(false);
  if (_updateEnvironmentLighting) _updateEnvironmentLighting();
}

}  // namespace Infrastructure::GameStateMachine
