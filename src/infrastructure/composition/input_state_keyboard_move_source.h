#pragma once

#include "engine/core/lifecycle.h"
#include "engine/input/input_state.h"
#include "input/i_keyboard_move_source.h"

namespace Infrastructure::Composition {

// The keyboard walking direction (arrow keys / WASD) that the desktop backend feeds into the engine's
// input state; zero where nothing feeds one (a phone, a headless run).
class InputStateKeyboardMoveSource final : public Input::IKeyboardMoveSource {
 public:
  // Not owned: the application's input state, which outlives every town scope.
  explicit InputStateKeyboardMoveSource(const engine::InputState& input) : _input(input) {}

  glm::vec2 KeyboardMove() const override { return _input.KeyboardMove(); }

 private:
  const engine::InputState& _input;
};

}  // namespace Infrastructure::Composition

// Reads the input state when asked: nothing to start or end.
template <>
inline constexpr bool engine::WithoutLifecycle<Infrastructure::Composition::InputStateKeyboardMoveSource> = true;
