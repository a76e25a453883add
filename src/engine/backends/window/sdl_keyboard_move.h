#pragma once

namespace engine {

class InputState;

// Reads the arrow keys and WASD from SDL's keyboard state and hands the walking direction to the input
// (engine/backends/window/keyboard_move.h). Called once a frame, after the events are polled.
void PublishSdlKeyboardMove(InputState& input);

}  // namespace engine
