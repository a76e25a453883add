#pragma once

#include "utils/state_machine/i_exitable_state.h"

namespace Utils::StateMachine {

// A state entered with a value it needs from the state that leads to it.
template <class TPayload>
class IPayloadedState : public IExitableState {
 public:
  using Payload = TPayload;
  virtual void Enter(TPayload payload) = 0;
};

}  // namespace Utils::StateMachine
