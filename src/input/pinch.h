#pragma once

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace Input {

// How far a pinch of this many pixels of spread counts: 750 px of spread is a pinch of 1.
inline constexpr float PinchPixelsPerUnit = 750.f;

// The change of the distance between two fingers in this frame, from their positions and their
// movements since the last frame, in pinch units; positive when they move apart.
float PinchValue(glm::vec2 position0, glm::vec2 delta0, glm::vec2 position1, glm::vec2 delta1);

// Two fingers on the screen give their pinch; anything else gives the "Mouse ScrollWheel" axis.
float TouchPinchOrScroll(const engine::InputState& input);

}  // namespace Input
