#pragma once

#include "utils/state_machine/i_exitable_state.h"

namespace Utils::StateMachine {

// A state entered without arguments.
class IState : public IExitableState {
 public:
  virtual void Enter() = 0;
};

}  // namespace Utils::StateMachine
