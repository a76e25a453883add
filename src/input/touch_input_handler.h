#pragma once

#include <glm/vec2.hpp>

#include "input/i_keyboard_move_source.h"
#include "input/i_movement_input_handler.h"
#include "input/player_movement_panel.h"

namespace Input {

// The walking direction of the movement panel. On a desktop the keys steer too: while the panel gives
// no direction (no drag, or the finger back on its press point), a held key direction is used, so a
// drag always wins over the keys.
class TouchInputHandler final : public IMovementInputHandler {
 public:
  // Neither is owned; the keyboard is optional (phones have none).
  explicit TouchInputHandler(const PlayerMovementPanel& playerMovementPanel,
                             const IKeyboardMoveSource* keyboard = nullptr);

  glm::vec2 MovementDirection() const override;

 private:
  const PlayerMovementPanel& _playerMovementPanel;
  const IKeyboardMoveSource* _keyboard;
};

}  // namespace Input
