#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "utils/state_machine/i_payloaded_state.h"
#include "utils/state_machine/i_state.h"

namespace Utils::StateMachine {

// A state machine whose states are known by their concrete class: each class is registered once, and
// entering a state names its class. Leaving a state always comes first, also when the state entered is
// the active one, so re-entering restarts a state cleanly. The new state is already active while its
// Enter runs, so an Enter that moves on to another state leaves the machine in that other state.
class StateMachine {
 public:
  virtual ~StateMachine() = default;

  template <class TState>
    requires std::derived_from<TState, IState>
  void Enter() {
    TState& state = ChangeState<TState>();
    state.Enter();
  }

  template <class TState, class TPayload>
    requires std::derived_from<TState, IPayloadedState<TPayload>>
  void Enter(TPayload payload) {
    TState& state = ChangeState<TState>();
    static_cast<IPayloadedState<TPayload>&>(state).Enter(std::move(payload));
  }

  // The active state, or null before the first Enter.
  IExitableState* ActiveState() const { return _activeState; }

 protected:
  // Throws std::logic_error when a state of the same class is registered already (the machine keeps the
  // first one).
  void AddNewState(std::unique_ptr<IExitableState> state) {
    if (state == nullptr) throw std::invalid_argument("StateMachine: a state cannot be null");
    const IExitableState& added = *state;
    const std::type_index type(typeid(added));
    if (_states.contains(type)) {
      throw std::logic_error(std::string("StateMachine: a state of this type is registered already: ") + type.name());
    }
    _states.emplace(type, std::move(state));
  }

  // Throws std::logic_error for a class that was never registered.
  template <class TState>
  TState& GetState() const {
    const auto found = _states.find(std::type_index(typeid(TState)));
    if (found == _states.end()) {
      throw std::logic_error(std::string("StateMachine: no state of this type: ") + typeid(TState).name());
    }
    return static_cast<TState&>(*found->second);
  }

 private:
  template <class TState>
  TState& ChangeState() {
    // Looked up before anything is left: asking for an unknown state must not leave the machine stateless.
    TState& state = GetState<TState>();
    if (_activeState != nullptr) _activeState->Exit();
    _activeState = &state;
    return state;
  }

  std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _states;
  IExitableState* _activeState = nullptr;
};

}  // namespace Utils::StateMachine
