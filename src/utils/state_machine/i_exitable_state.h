#pragma once

namespace Utils::StateMachine {

// What every state of a StateMachine can do: be left.
class IExitableState {
 public:
  virtual ~IExitableState() = default;
  virtual void Exit() = 0;
};

}  // namespace Utils::StateMachine
