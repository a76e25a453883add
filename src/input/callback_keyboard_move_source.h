#pragma once

#include <functional>
#include <utility>

#include "input/i_keyboard_move_source.h"

namespace Input {

// A keyboard direction read through a function: how a desktop build hands its backend's arrow-key /
// WASD vector to the movement input while the engine's input state carries no keyboard of its own.
class CallbackKeyboardMoveSource final : public IKeyboardMoveSource {
 public:
  explicit CallbackKeyboardMoveSource(std::function<glm::vec2()> read) : _read(std::move(read)) {}
  glm::vec2 KeyboardMove() const override { return _read ? _read() : glm::vec2(0.f); }

 private:
  std::function<glm::vec2()> _read;
};

}  // namespace Input
