/*
 * Turns the primary button's state into press, hold and release events at the pointer's position.
 */
#include "input/pointer_streams.h"

#include "engine/input/input_state.h"

namespace Input {

namespace {
constexpr int PrimaryButton = 0;
}

glm::vec3 PointerPosition(const engine::InputState& input) {
  const glm::vec2 position = input.MousePosition();
  return {position.x, position.y, 0.f};
}

void PointerStreams::EmitPointer(const engine::InputState& input) {
  // Read once, so all events of this frame carry the same point.
  const glm::vec3 position = PointerPosition(input);
  if (input.GetMouseButtonDown(PrimaryButton)) mouseDown.OnNext(position);
  if (input.GetMouseButtonHeld(PrimaryButton)) mouse.OnNext(position);
  if (input.GetMouseButtonUp(PrimaryButton)) mouseUp.OnNext(position);
}

}  // namespace Input
