#pragma once

#include <functional>

#include "utils/state_machine/i_state.h"

namespace engine {
class InputState;
}

namespace Infrastructure::GameStateMachine {

// The town is playable: one finger steers, so a second finger must not count; the lights of the freshly
// loaded town are brought up to date. Nothing leaves this state during a run.
class GameLoopState final : public Utils::StateMachine::IState {
 public:
  // `input` is not owned and must outlive this state; `updateEnvironmentLighting` may be empty.
  GameLoopState(engine::InputState& input, std::function<void()> updateEnvironmentLighting)
      : _input(input), _updateEnvironmentLighting(std::move(updateEnvironmentLighting)) {}

  void Enter() override;
  void Exit() override {}

 private:
  engine::InputState& _input;
  std::function<void()> _updateEnvironmentLighting;
};

}  // namespace Infrastructure::GameStateMachine
