#pragma once

#include <glm/glm.hpp>

namespace engine {

class InputState;

// The walking direction the arrow keys and WASD give: x right, y up (the screen's axes, as a drag
// gives them), unit length or zero. Opposite keys cancel out.
glm::vec2 KeyboardMoveVector(bool up, bool down, bool left, bool right);

// Hands the frame's keyboard walking direction to the engine's input, where the game's movement input
// reads it (InputState::KeyboardMove).
void PublishKeyboardMove(InputState& input, glm::vec2 direction);

}  // namespace engine
